// Time and file size of Print All (six pages) into a PDF at the printer's
// own resolution, as a tuner prints from the window at its default size.
// While printing the window's 55 ms loop is counted: the ticks that ran show
// whether the program kept polling during the print.
#include "app/window/main_loop.h"
#include "app/window/main_window.h"
#include "platform/print_dialogs.h"
#include "support/listed_serial_ports.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Prints into a PDF file as the print dialog would with "Print to file",
// leaving the printer's resolution as it comes.
class PdfPrinterChoice : public platform::PrintDialogs {
public:
    explicit PdfPrinterChoice(QString file) : file_(std::move(file)) {}
    bool choosePrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file_);
        return true;
    }

private:
    QString file_;
};

void PrintAllToPdf(benchmark::State& state)
{
    int argc = 1;
    char name[] = "print_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    ListedSerialPorts ports;
    TickClock clock;
    WindowServices services;
    services.serialPorts = &ports;
    services.clock = &clock;
    services.recorderClock = &systemRecorderClock();
    services.settingsFolder = folder.path().toStdString() + "/";
    services.programFolder = folder.path().toStdString();
    services.archiveImportSource = folder.path().toStdString() + "/none";
    services.workingFolder = folder.path().toStdString();
    MainWindow window(services);
    window.resize(1024, 700);
    window.show();
    QCoreApplication::processEvents();

    const QString pdf = folder.filePath(QStringLiteral("all.pdf"));
    PdfPrinterChoice choice(pdf);
    platform::setPrintDialogs(&choice);
    QAction* printAll = window.menuBar()->findChild<QAction*>(QStringLiteral("MenuPrintAll"));
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const int before = window.mainLoop().tickCount();
        printAll->trigger();
        ticks += window.mainLoop().tickCount() - before;
    }
    state.counters["pdf_bytes"] =
        static_cast<double>(std::filesystem::file_size(pdf.toStdString()));
    state.counters["ticks_while_printing"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    platform::setPrintDialogs(nullptr);
}
BENCHMARK(PrintAllToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
