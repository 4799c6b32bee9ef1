/*
 * Follows the main window through three paths: opening and closing under a running event loop, the
 * archive import made during construction, and a help text on its way from the 3D graph to the
 * status bar. Each test starts from the fixture's services(), and the import test adds an archive
 * host and a source to its own copy. That test also changes ProgramArchive(), which outlives the
 * window and has to be put back.
 */
#include "app/bars/main_status_bar.h"
#include "app/pages/advance_page.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/main_window.h"
#include "mapedit/tab.h"
#include "params/archive_program.h"
#include "params/page_flags.h"

#include "window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>

namespace {

using MainWindowTest = WindowTest;

TEST_F(MainWindowTest, OpensTitledWithTheProductAndCloses)
{
    MainWindow window(services());
    window.show();
    EXPECT_TRUE(window.windowTitle().contains("VEXA4"));

    // Both calls wait for the event loop, so they take effect inside exec(). The explicit quit
    // ends the loop with code 0 whether or not closing the window would end it.
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

// The start-up import into the empty archive behind the program's file says
// what it did on the program's standard output.
TEST_F(MainWindowTest, TheStartUpImportTellsItsCommandAndResultOnStandardOutput)
{
    namespace fs = std::filesystem;
    WindowServices withArchive = services();
    withArchive.archiveHost = workFolder() / "vexa4";
    // The temporary stream closes at the end of the statement, so the host file is complete before
    // the import opens it.
    std::ofstream(*withArchive.archiveHost) << "a program without an archive";
    const fs::path source = workFolder() / "VORDA" / "NEW_96";
    fs::create_directories(source);
    std::ofstream(source / "bike.ign") << "settings";
    withArchive.archiveImportSource = source.string();

    // The import runs in the window's constructor, so capturing has to begin before the window
    // exists.
    testing::internal::CaptureStdout();
    {
        MainWindow window(withArchive);
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    // Gives later tests a new archive object in place of the one the import used. It comes before
    // the comparison, so it is done whatever that finds.
    ProgramArchive() = std::make_unique<CVorda>();
    EXPECT_EQ(printed, "IMPORT \"" + source.string() + "\" \"\"\n (2 files added)\n");
}

// The 3D graph's help reaches the status bar as its status part alone: no
// "|" and not the tooltip part before it.
TEST_F(MainWindowTest, The3DHelpReachesTheStatusBarAsItsStatusPart)
{
    MainWindow window(services());
    window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
    window.show();
    TTab& editor = *window.pages().advancePage().editor();
    const PixelBox& view3D = editor.Buttons[TAB_CMD_VIEW_3D].Rect;
    // Presses the middle of the button's rectangle in the editor's own coordinates: edges at 10
    // and 30 would give 20.
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier,
                      QPoint((view3D.Left + view3D.Right) / 2, (view3D.Top + view3D.Bottom) / 2));
    // An ASSERT, because the hint checked below belongs to the 3D view and means nothing if the
    // click did not switch to it.
    ASSERT_EQ(editor.view(), TAB_VIEW_3D);
    editor.Redraw();
    QTest::mouseMove(&editor, QPoint(editor.width() - 150, editor.height() / 2));
    const QString hint = window.StatusBar1().panelText(MainStatusBar::PANEL_HINT);
    EXPECT_TRUE(hint.startsWith("Rotate: drag mouse")) << hint.toStdString();
    EXPECT_FALSE(hint.contains('|')) << hint.toStdString();
    // A count of one shows that the tooltip part was not joined in front of the status part.
    EXPECT_EQ(hint.count("Rotate:"), 1) << hint.toStdString();
    EXPECT_EQ(editor.toolTip().count("Rotate:"), 1);
}

} // namespace
