#include "app/main_loop.h"
#include "app/main_window.h"

#include "support/fake_print_dialogs.h"
#include "window_fixture.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenuBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

using MainWindowPrint = WindowTest;

// The page objects of a PDF, not its page tree.
int pdfPageCount(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    static const QRegularExpression PAGE_OBJECT(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    return int(QString::fromLatin1(file.readAll()).count(PAGE_OBJECT));
}

int visibleTabs(QTabWidget& pages)
{
    int visible = 0;
    for (int index = 0; index < pages.count(); ++index) {
        visible += pages.isTabVisible(index) ? 1 : 0;
    }
    return visible;
}

TEST_F(MainWindowPrint, PrintAllPutsEachVisiblePageOnPaperAndPrintTheShownOne)
{
    MainWindow window(services());
    window.show();
    const std::filesystem::path all = workFolder() / "all.pdf";
    {
        FakePrintDialogs dialogs(all.string());
        window.menuBar()->findChild<QAction*>(QStringLiteral("MenuPrintAll"))->trigger();
    }
    EXPECT_EQ(pdfPageCount(all), visibleTabs(window.PageControl1()));

    const std::filesystem::path one = workFolder() / "one.pdf";
    FakePrintDialogs dialogs(one.string());
    window.findChild<QToolButton*>(QStringLiteral("SpeedButtonPrint"))->click();
    EXPECT_EQ(pdfPageCount(one), 1);
}

// The pages go to paper as drawings at the printer's resolution, with text
// as text; the program's loop keeps running and a progress shows meanwhile;
// the next print offers the file printed to last.
TEST_F(MainWindowPrint, PrintAllDrawsTextAsTextWhileTheLoopRunsAndRemembersTheFile)
{
    MainWindow window(services());
    window.show();
    window.mainLoop().start();
    const std::filesystem::path all = workFolder() / "all.pdf";
    FakePrintDialogs dialogs(all.string());
    bool progressShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* progress = window.findChild<QProgressDialog*>();
        progressShown = progressShown || (progress != nullptr && progress->isVisible());
    });
    watch.start(0);
    const std::uint32_t before = window.mainLoop().tickCount();
    QAction* printAll = window.menuBar()->findChild<QAction*>(QStringLiteral("MenuPrintAll"));
    const QDeadlineTimer atLeastOneTick(60);
    printAll->trigger();
    watch.stop();

    EXPECT_TRUE(progressShown);
    if (atLeastOneTick.hasExpired()) {
        EXPECT_GT(window.mainLoop().tickCount(), before) << "the loop ran during the print";
    }
    QFile pdf(QString::fromStdString(all.string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().contains("/Font")) << "the captions are text, not a picture";
    EXPECT_TRUE(dialogs.offeredFile.empty());

    printAll->trigger();
    EXPECT_EQ(dialogs.offeredFile, all.string());
    window.mainLoop().stop();
}

} // namespace
