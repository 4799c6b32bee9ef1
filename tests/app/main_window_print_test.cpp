#include "app/window/main_loop.h"
#include "app/window/main_window.h"

#include "support/fake_print_dialogs.h"
#include "support/printed_sheets.h"
#include "unit_window_fixture.h"
#include "window_driver.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <tuple>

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

// What the user reads in the window: every label's text, whether it shows and
// its colours, and the page in front.
using LabelReading = std::tuple<QString, bool, bool, QRgb>;
struct WindowReading {
    std::map<QString, LabelReading> labels;
    int page;
};

WindowReading readWindow(MainWindow& window)
{
    WindowReading reading{{}, window.PageControl1().currentIndex()};
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty()) {
            reading.labels[label->objectName()] = {label->text(), label->isHidden(),
                                                   label->autoFillBackground(),
                                                   label->palette().color(QPalette::Window).rgb()};
        }
    }
    return reading;
}

void expectSameReading(const WindowReading& before, const WindowReading& after)
{
    EXPECT_EQ(after.page, before.page);
    ASSERT_EQ(after.labels.size(), before.labels.size());
    for (const auto& [name, was] : before.labels) {
        const LabelReading& is = after.labels.at(name);
        EXPECT_TRUE(is == was) << name.toStdString() << ": '" << std::get<0>(was).toStdString()
                               << "' hidden " << std::get<1>(was) << " filled " << std::get<2>(was)
                               << " became '" << std::get<0>(is).toStdString() << "' hidden "
                               << std::get<1>(is) << " filled " << std::get<2>(is);
    }
}

using MainWindowPrintLive = UnitWindowTest;

// The live labels are filled anew by every monitor frame, and the loop runs
// between the sheets: still Print All puts on paper, page for page, what
// Ctrl+P puts there, and the window reads afterwards as before.
TEST_F(MainWindowPrintLive, PrintAllPrintsEachPageAsCtrlPDoesWhileFramesArrive)
{
    MainWindow window(services());
    ShowActiveAtDefaultSize(window);
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    // A monitor frame whenever the program's loop gets to run.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        driver.tick();
        ++ticks;
    });
    ticker.start(0);
    QTabWidget& pages = window.PageControl1();
    QTabBar& tabs = *pages.tabBar();
    const std::filesystem::path pdf = workFolder() / "print.pdf";
    FakePrintDialogs dialogs(pdf.string());
    PrintedSheets printed(window.printer());

    std::vector<int> shownPages;
    for (int page = 0; page < pages.count(); ++page) {
        if (pages.isTabVisible(page)) {
            shownPages.push_back(page);
            QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(page).center());
            ASSERT_EQ(pages.currentIndex(), page);
            driver.tick();
            // The print's progress took the activation.
            QApplication::setActiveWindow(&window);
            QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        }
    }
    ASSERT_EQ(printed.images.size(), shownPages.size()) << "one sheet per Ctrl+P";
    const std::vector<QImage> byCtrlP = printed.images;
    printed.images.clear();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(shownPages[1]).center());
    driver.tick();
    const WindowReading before = readWindow(window);
    ticks = 0;

    window.menuBar()->findChild<QAction*>(QStringLiteral("MenuPrintAll"))->trigger();

    EXPECT_GE(ticks, int(shownPages.size()) - 1) << "frames arrived between the sheets";
    ticker.stop();
    // The frames after the print leave the window as it was too.
    driver.tick();
    driver.tick();
    ASSERT_EQ(printed.images.size(), shownPages.size());
    for (std::size_t sheet = 0; sheet < shownPages.size(); ++sheet) {
        EXPECT_TRUE(printed.images[sheet] == byCtrlP[sheet]) << "page " << shownPages[sheet];
    }
    expectSameReading(before, readWindow(window));
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("LabelConnection"))->isHidden());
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
