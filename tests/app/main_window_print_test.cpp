#include "app/main_window.h"

#include "support/fake_print_dialogs.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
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

} // namespace
