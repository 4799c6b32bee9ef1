/*
 * Drives a real MainWindow with synthetic keys and clicks and checks which dialog opens, which
 * page comes to the front, where the focus goes and what a map editor does with an edit or a
 * block. Each test builds its own window from the fixture's services and makes it active before
 * sending input. The tests of the Advance map go through showMapOverThrottle, which fills the
 * image before the pages are loaded, and then turn the editor's table geometry into click points.
 * Dialogs, message boxes and the browser are stood in for by fakes, created ahead of the window,
 * whose records the tests read afterwards.
 */
#include "app/pages/advance_page.h"
#include "app/pages/misc_page.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/main_window.h"
#include "common/language_text.h"
#include "mapedit/tab.h"
#include "params/param_codes.h"
#include "params/param_fields.h"

#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_url_opener.h"
#include "window_fixture.h"

#include <QAction>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using MainWindowKeys = WindowTest;

// The window on screen and active, so that its shortcut keys work.
void showActive(MainWindow& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // ASSERT_TRUE needs a function returning void and leaves only this helper, so a caller carries
    // on with its own steps after a failure recorded here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The Advance page shown, its first map over the throttle: rpm across, load
// down, every row shown.
void showMapOverThrottle(MainWindow& window)
{
    // Both bytes go into the image before LoadPages runs, so that the pages are loaded with the
    // throttle and the map's load source already in place.
    ParamImage& image = window.paramState().image;
    image.Adrb(field::LoadSensor.address) = LOAD_SENSOR_TPS;
    image.Adrb(field::AdvMapLoad.address) = 1;
    window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
    window.pages().LoadPages(false);
    showActive(window);
}

TEST_F(MainWindowKeys, FileKeysOpenTheirDialogsAndTheProgramFolderVariantsStartAtDataIgn)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    showActive(window);
    struct Case {
        QKeySequence key;
        FakeFileDialogs::Kind kind;
        bool atDataIgn;
    };
    const Case cases[] = {
        {QKeySequence(Qt::Key_F3), FakeFileDialogs::Kind::Open, false},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), FakeFileDialogs::Kind::Open, false},
        {QKeySequence(Qt::Key_F2), FakeFileDialogs::Kind::Save, false},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), FakeFileDialogs::Kind::Open, true},
        {QKeySequence(Qt::CTRL | Qt::Key_F2), FakeFileDialogs::Kind::Save, true},
    };
    for (const Case& c : cases) {
        // The count from before the key makes the check demand exactly one new dialog for each
        // key: with two shown so far, the third key must leave three.
        const std::size_t before = dialogs.shown.size();
        QTest::keySequence(&window, c.key);
        // Fatal, because back() on the next line would otherwise read an empty list or the dialog
        // of an earlier key.
        ASSERT_EQ(dialogs.shown.size(), before + 1) << c.key.toString().toStdString();
        EXPECT_EQ(dialogs.shown.back().kind, c.kind) << c.key.toString().toStdString();
        if (c.atDataIgn) {
            EXPECT_EQ(dialogs.shown.back().request.fileName, "data.ign");
        }
    }
}

TEST_F(MainWindowKeys, CtrlClickOnOpenStartsAtDataIgnAndAPlainClickWhereTheDialogWas)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    showActive(window);
    QToolButton* open = window.findChild<QToolButton*>("SpeedButtonOpen");

    // The plain click goes first, while no dialog of this test has started at data.ign yet, so a
    // name left over from the Ctrl click cannot blur the result.
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].request.fileName, "data.ign");

    QTest::mouseClick(open, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].request.fileName, "data.ign");
}

TEST_F(MainWindowKeys, NewAndManualKeys)
{
    FakeMessageBoxes boxes;
    FakeUrlOpener browser;
    MainWindow window(services());
    showActive(window);

    // Only the question is checked here, not what an answer to it does to the settings.
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Do you want default setting?");

    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(browser.opened.size(), 1u);
}

// A map edit not yet committed when Ctrl+Z comes (a "+" step waiting a
// moment for more steps, a cell being typed) is taken back, not the change
// before it.
TEST_F(MainWindowKeys, CtrlZRightAfterAMapEditTakesTheEditBack)
{
    MainWindow window(services());
    showMapOverThrottle(window);
    // Without an earlier change on record, a Ctrl+Z that missed the pending edit would have
    // nothing to take back, and the comparison with the image could pass by accident.
    window.pages().CommitPageChanges(); // the change before
    window.mainLoop().tick();           // lays the table out
    TTab& editor = *window.pages().advancePage().editor();
    const TTab::TableGeometry table = editor.tableGeometry();
    // The half-cell offsets aim at the middle of a cell: 4.5 widths from CellLeft falls in column
    // 4 and 0.5 heights from CellTop in row 0, the cell that Cell(4, 0) reads.
    const QPoint cell(static_cast<int>(table.CellLeft + 4.5 * table.CellWidth),
                      static_cast<int>(table.CellTop + 0.5 * table.CellHeight));
    // A full copy, taken after the commit, so that the later comparison covers the whole image and
    // not just the edited cell.
    const ParamImage before = window.paramState().image;
    const int value = editor.currentSheet()->Cell(4, 0);
    const struct {
        const char* edit;
        const char* keys;
    } edits[] = {{"a step", "+"}, {"a cell being typed", "7"}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.edit);
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, cell);
        QTest::keyClicks(&editor, QString::fromLatin1(edit.keys));
        // Shows that the keys had an effect, as an ignored key would let every check below pass.
        // Either sign will do: a step changes the cell's value, while a typed digit may so far
        // only have opened the cell editor.
        ASSERT_TRUE(editor.currentSheet()->Cell(4, 0) != value || editor.EditorOpen != 0);
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        // Runs twice the commit delay, so that an edit which Ctrl+Z failed to drop has time to
        // reach the image and be seen there.
        for (int i = 0; i < 2 * COMMIT_DELAY_TICKS; ++i) {
            window.mainLoop().tick();
        }
        EXPECT_EQ(window.paramState().image, before);
        EXPECT_EQ(editor.currentSheet()->Cell(4, 0), value);
        EXPECT_EQ(editor.EditorOpen, 0);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the shown pages round, as Ctrl+PgDn and
// Ctrl+PgUp do, and come round from the last to the first; the box with the
// cursor never sees them.
TEST_F(MainWindowKeys, CtrlTabTurnsTheShownPagesRound)
{
    MainWindow window(services());
    showActive(window);
    QTabWidget& pages = window.PageControl1();
    // Holds the tab indexes of the visible pages only. The expected value below is a position in
    // this list, which differs from the tab index as soon as a hidden tab lies before it.
    std::vector<int> shown;
    for (int page = 0; page < pages.count(); ++page) {
        if (pages.isTabVisible(page)) {
            shown.push_back(page);
        }
    }
    // The walk also relies on the window opening at the first shown page, since step 1 already
    // expects the second.
    window.findChild<QWidget*>(QStringLiteral("EditLimiter"))->setFocus();
    for (const bool backwards : {false, true}) {
        for (std::size_t step = 1; step <= shown.size(); ++step) {
            // Qt reports Shift+Tab as Key_Backtab, so the backward turn sends that key with Shift
            // still set. The focus widget is asked for at each step, because turning the page can
            // move the focus.
            QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            backwards ? Qt::ControlModifier | Qt::ShiftModifier
                                      : Qt::ControlModifier);
            // With five shown pages the forward positions are 1, 2, 3, 4, 0 and the backward ones
            // 4, 3, 2, 1, 0. At step 5 the outer modulo folds 5 - 0 back to 0. Both walks end on
            // the first page, so the second starts where the first did.
            const std::size_t expected = backwards
                                             ? (shown.size() - step % shown.size()) % shown.size()
                                             : step % shown.size();
            EXPECT_EQ(pages.currentIndex(), shown[expected])
                << (backwards ? "Ctrl+Shift+Tab " : "Ctrl+Tab ") << step;
        }
    }
}

// Tab goes through the page in front, then the player below the live panel,
// also after a language switch has made the input function buttons anew and
// with a map editor of the page taking Tab.
TEST_F(MainWindowKeys, TabGoesThroughThePageThenThePlayer)
{
    MainWindow window(services());
    window.resize(1024, 700);
    showActive(window);
    QAction* player = window.menuBar()->findChild<QAction*>(QStringLiteral("MenuMonitorPlayer"));
    // Triggering toggles the item, so a player that is already shown must be left alone or it
    // would be hidden.
    if (!player->isChecked()) {
        player->trigger();
    }
    window.ChooseLanguage(LANGUAGE_GERMAN);
    QRadioButton& throttle = *window.findChild<QWidget*>(QStringLiteral("RadioGroupTpsIap"))
                                  ->findChildren<QRadioButton*>()
                                  .at(1);
    // A radio button takes clicks only on its indicator and text. A point 5 pixels in from the
    // left stays on the indicator, where the middle of a wide button might miss.
    QTest::mouseClick(&throttle, Qt::LeftButton, {}, QPoint(5, throttle.height() / 2));
    TTab& curve = window.pages().miscPage().tpsEditor();
    ASSERT_TRUE(curve.isVisible());
    // Read once the curve is visible, so that the click below lands in the middle of its first
    // cell and gives the editor the cursor before the walk starts.
    const TTab::TableGeometry table = curve.tableGeometry();
    QTest::mouseClick(&curve, Qt::LeftButton, {},
                      QPoint(static_cast<int>(table.CellLeft + table.CellWidth / 2),
                             static_cast<int>(table.CellTop + table.CellHeight / 2)));

    QWidget& pageArea = window.PageControl1();
    QWidget& playerPanel = *window.findChild<QWidget*>(QStringLiteral("GroupBoxPlayer"));
    QWidget* start = window.findChild<QWidget*>(QStringLiteral("EditLimiter"));
    start->setFocus();
    bool playerReached = false;
    bool editorReached = false;
    QWidget* focused = start;
    // The walk normally ends on coming back to EditLimiter. The limit of 100 stops a focus chain
    // that never returns there from looping for ever.
    for (int stops = 0; stops < 100; ++stops) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (focused == start) {
            break;
        }
        editorReached = editorReached || focused == &curve;
        // Once the player has had the focus, a later stop inside the page area is an error. Stops
        // in neither area are passed over.
        if (playerPanel.isAncestorOf(focused)) {
            playerReached = true;
        } else if (pageArea.isAncestorOf(focused)) {
            EXPECT_FALSE(playerReached)
                << "'" << focused->objectName().toStdString() << "' in '"
                << focused->parentWidget()->objectName().toStdString() << "' after the player";
        }
    }
    // Both flags are needed: a walk that skipped the player or the curve would never break the
    // order checked above.
    EXPECT_TRUE(playerReached);
    EXPECT_TRUE(editorReached);
}

} // namespace

// Shifted arrows that reach the program after the hand has let go of Shift
// (queued while the program was busy) still extend the block: Shift is read
// from each key's own event, never from the keyboard as it is now.
TEST_F(MainWindowKeys, QueuedShiftedArrowsExtendTheSameBlockEveryTime)
{
    MainWindow window(services());
    showMapOverThrottle(window);
    TTab& editor = *window.pages().advancePage().editor();
    // The click below counts rows from the top of the table, which gives the row number only while
    // the table shows the rows expected here.
    ASSERT_EQ(editor.VisibleRows, 10);
    const QPoint cell(
        static_cast<int>(editor.tableGeometry().CellLeft + 4.5 * editor.tableGeometry().CellWidth),
        static_cast<int>(editor.tableGeometry().CellTop + 5.5 * editor.tableGeometry().CellHeight));
    // Each attempt starts with a plain click. Finding 6 cells every time shows that the click
    // begins a new block and adds nothing to the one before.
    for (int attempt = 0; attempt < 4; ++attempt) {
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, cell);
        ASSERT_TRUE(editor.hasFocus());
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right}) {
            // postEvent takes ownership of the event and only queues it. The Shift release below
            // is delivered directly, so it reaches the editor first, and the arrows follow in
            // processEvents with Shift recorded in them alone.
            QCoreApplication::postEvent(&editor,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::ShiftModifier));
        }
        QTest::keyRelease(&editor, Qt::Key_Shift);
        QCoreApplication::processEvents();
        const TSel& selection = editor.currentSheet()->Selection;
        // From column 4, row 5, two steps up reach row 3 and one step right reaches column 5: 2
        // columns by 3 rows make 6 cells.
        EXPECT_EQ(selection.Count, 6) << attempt;
        for (int column = 4; column <= 5; ++column) {
            for (int row = 3; row <= 5; ++row) {
                EXPECT_NE(selection.GetFlags(column, row), 0) << attempt;
            }
        }
    }
}
