/*
 * Drives the map editor inside a whole main window with mouse, key and editor calls, and checks
 * where each change ends up: the window's image, the undo ring and a simulated unit behind a
 * pseudo-terminal. The fixture fills the simulator and registers its device as a port; the tests
 * then connect, read, turn on programming after a change, and edit. Writing takes time, so they
 * tick the window until the request is done and the saving countdown is 0 before they compare the
 * unit's image with the window's. Undo comes after that, and has to bring back the image copied
 * before the edit. The Servo test runs without a unit and looks at the image and the undo ring
 * alone.
 */
#include "app/bars/main_status_bar.h"
#include "app/bars/status_panel.h"
#include "app/pages/advance_page.h"
#include "app/pages/page_dispatcher.h"
#include "app/pages/servo_page.h"
#include "app/window/main_window.h"
#include "common/language_text.h"

#include "link/device_session.h"
#include "link/identity_texts.h"
#include "mapedit/tab.h"
#include "params/param_codes.h"
#include "params/param_fields.h"
#include "params/undo_ring.h"
#include "support/fake_clipboard.h"
#include "support/fake_cursor_warp.h"
#include "support/unit_on_pseudo_terminal.h"
#include "support/valid_image.h"
#include "window_driver.h"
#include "window_fixture.h"

#include "app/pages/param_spin_box.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr int UNIT_PORT = 4;
// Byte addresses in the image. A cell lies at the map's start + row * 15 + column, so 150 cells
// make 10 rows. The rpm axes take one byte a column and lie back to back: 570 to 584 for the first
// map, 585 to 599 for the second, with the first map's cells following at 600.
constexpr int MAP_1_CELLS = 600;
constexpr int MAP_2_CELLS = 900;
constexpr int MAP_1_RPM = 570;
constexpr int MAP_2_RPM = 585;
constexpr int MAP_CELL_COUNT = 150;
constexpr int LIMITER = 172;

// Edits in the Advance page's map editor, on a window connected to a unit,
// with "program after change" on: every edit must reach the image, the undo
// ring and the unit.
class MapEditsOnTheUnit : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Both maps over the throttle in all 15 columns: one shape, so that a
        // sheet of one fits the other.
        ParamImage image = ValidRandomImage(3);
        image.Adrb(field::LoadSensor.address) = LOAD_SENSOR_TPS;
        for (const ParamField* f : {&field::AdvMapLoad, &field::Adv2MapLoad}) {
            image.Adrb(f->address) = 1;
        }
        for (const ParamField* f : {&field::AdvColumns, &field::Adv2Columns}) {
            image.Adrb(f->address) = MAP_COLUMNS;
        }
        UnitSimulator simulator;
        std::ranges::copy(image.bytes, simulator.image.begin());
        // The simulator's monitor data has to name the same bike as the image it holds, so the
        // code is taken from that image and not written as a number.
        simulator.monitor[UnitSimulator::MONITOR_BIKE_CODE] =
            static_cast<std::uint8_t>(FieldRaw(image, field::BikeCode));
        simulator.savingTimeMs = 300;
        // The simulator moves into the unit here. From now on it is reached through withUnit().
        unit = std::make_unique<UnitOnPseudoTerminal>(std::move(simulator));
        unit->setRequiredBaud(57600);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // unit. The device path is asked for after the start.
        ASSERT_TRUE(unit->start()) << "no pseudo-terminal";
        ports.add(UNIT_PORT, unit->devicePath());
    }

    // Connects, reads the unit, turns "program after change" on and shows
    // the Advance page; then runs `edit` on its editor and checks where the
    // change went. `check` looks at the image after the edit.
    void editAndFollow(const std::function<void(TTab&)>& edit,
                       const std::function<void(const ParamImage&)>& check)
    {
        MainWindow window(services());
        WindowDriver driver(window, clock);
        ASSERT_TRUE(driver.connect());
        menuItem(window, "MenuRead")->trigger();
        ASSERT_TRUE(driver.finishRequest());
        // Turned on after the Read, so the edit below is the first change made with it on.
        window.findChild<QCheckBox*>(QStringLiteral("CheckBoxProgHned"))->setChecked(true);
        window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
        window.show();
        TTab& editor = *window.pages().advancePage().editor();
        // A copy, not a reference: the Undo at the end is measured against it.
        const ParamImage before = window.paramState().image;

        edit(editor);
        const ParamImage after = window.paramState().image;
        // An edit that changed nothing would let the comparisons with the unit and the Undo pass
        // without proving anything.
        ASSERT_NE(after, before);
        check(after);
        EXPECT_TRUE(window.undoRing().canUndo());
        // Two waits in this order: first the write the edit set off, then the unit's saving, for
        // at most 100 ticks. The unit is compared after both.
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
        EXPECT_EQ(unitImage(), after) << "programmed after the change";

        // One trigger has to restore the whole image, so an edit that left two undo steps fails
        // here.
        menuItem(window, "MenuZpet")->trigger();
        EXPECT_EQ(window.paramState().image, before);
    }

    // Hands back a copy made inside withUnit(), so the caller can compare it at leisure while the
    // simulator goes on.
    ParamImage unitImage()
    {
        return unit->withUnit([](UnitSimulator& u) {
            ParamImage image;
            std::ranges::copy(u.image, image.bytes.begin());
            return image;
        });
    }

    static QAction* menuItem(const MainWindow& window, const char* name)
    {
        return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    }

    // The count runs on from the unit's start, Read and earlier edits included, so callers compare
    // two readings and not the number itself.
    int writesHeard()
    {
        return unit->withUnit([](UnitSimulator& u) { return u.counters().writes; });
    }

    std::unique_ptr<UnitOnPseudoTerminal> unit;
};

TEST_F(MapEditsOnTheUnit, ATypedCell)
{
    // Column 4, row 2 is byte 600 + 2 * 15 + 4 = 634. Cells are stored with 100 added, so that
    // negative degrees fit a byte: -7 becomes 93.
    editAndFollow(
        [](TTab& editor) {
            editor.StartCellEdit(4, 2, true);
            editor.EditorText = "-7";
            editor.CommitCellEdit();
        },
        [](const ParamImage& image) { EXPECT_EQ(image.Adrb(MAP_1_CELLS + 2 * 15 + 4), 93); });
}

TEST_F(MapEditsOnTheUnit, TheLimiterLineDraggedInTheGraph)
{
    FakeCursorWarp warp;
    // Outlives both lambdas: the edit notes the rpm it reached, and the check, run later, compares
    // the image with it.
    int dragged = 0;
    editAndFollow(
        [&dragged](TTab& editor) {
            editor.ExecuteCommand(TAB_CMD_VIEW_2D);
            // The pixel positions below come from the graph's layout, so the 2D view has to be
            // laid out and drawn before they are read.
            editor.requestRepaint(REPAINT_LAYOUT);
            editor.Redraw();
            const TTabGraph& g = editor.graph();
            const double shownMin = editor.currentSheet()->AxisX.ShownMin;
            // The axis counts in hundreds of rpm, hence the division by 100; adding 0.5 rounds to
            // the nearest pixel. With a ShownMin of 20, a ScaleH of 5 and a PlotLeft of 40, for
            // instance, 8000 rpm gives (80 - 20) * 5 + 40 = 340.
            const auto lineX = [&](int rpm) {
                return static_cast<int>((rpm / 100.0 - shownMin) * g.ScaleH + g.PlotLeft + 0.5);
            };
            const int y = g.PlotBottom - 5;
            const int from = lineX(editor.limiterRpm());
            // A few hundred rpm lower, inside the plot whatever the range.
            const int to = std::max(g.PlotLeft + 2, from - 40);
            QTest::mouseMove(&editor, QPoint(from, y));
            QTest::mousePress(&editor, Qt::LeftButton, {}, QPoint(from, y));
            QTest::mouseMove(&editor, QPoint(to, y));
            QTest::mouseRelease(&editor, Qt::LeftButton, {}, QPoint(to, y));
            // Read back from the editor instead of worked out from the pixels, since 40 pixels are
            // a different number of rpm for each range shown. The image holds the limiter in
            // hundreds, so 7800 is expected as 78.
            dragged = editor.limiterRpm();
        },
        [&dragged](const ParamImage& image) { EXPECT_EQ(image.Adrb(LIMITER), dragged / 100); });
}

// At 1024 pixels the value being dragged reads whole in the status bar, in
// every language, beside a unit with a name: a point of the curve family
// shows the longest text.
TEST_F(MapEditsOnTheUnit, TheValueDraggedInTheGraphReadsWholeInTheStatusBar)
{
    unit->withUnit([](UnitSimulator& u) {
        const char name[] = "Racing 2 vlevo";
        // The size less one leaves out the closing zero, so just the 14 characters go into the
        // identity. This has to happen before the window connects.
        std::memcpy(&u.identity[IDENT_NAME], name, sizeof name - 1);
    });
    FakeCursorWarp warp;
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connect());
    menuItem(window, "MenuRead")->trigger();
    ASSERT_TRUE(driver.finishRequest());
    window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
    TTab& editor = *window.pages().advancePage().editor();
    editor.ExecuteCommand(TAB_CMD_VIEW_2D);
    const StatusPanel& hint = *window.StatusBar1().panel(MainStatusBar::PANEL_HINT);
    for (const int language : {LANGUAGE_ENGLISH, LANGUAGE_GERMAN, LANGUAGE_CZECH}) {
        window.ChooseLanguage(language);
        QCoreApplication::processEvents();
        // The new language can change the layout, so the graph is drawn again before its points
        // are read.
        editor.requestRepaint(REPAINT_LAYOUT);
        editor.Redraw();
        const TTabGraph& g = editor.graph();
        ASSERT_GT(g.CurveCount, 1) << "a family of curves";
        // Each curve has 50 slots in PointX and PointY. This is slot 14, the 15th column, of the
        // last curve: with 10 curves, 9 * 50 + 14 = 464.
        const int item = (g.CurveCount - 1) * 50 + 14;
        const QPoint point(g.PointX[item], g.PointY[item]);
        QTest::mouseMove(&editor, point);
        QTest::mousePress(&editor, Qt::LeftButton, {}, point);
        QTest::mouseMove(&editor, point + QPoint(0, -10));
        // The press has to have caught a point; the hint is read while the button is still down,
        // as that is when the dragged value is shown.
        ASSERT_EQ(g.Dragging, 1);
        QCoreApplication::processEvents();

        // An empty hint would also read whole, so first make sure that the long text is there. The
        // next check then compares what is painted with the full text.
        EXPECT_TRUE(hint.text().contains(QLatin1String("; "))) << hint.text().toStdString();
        EXPECT_EQ(hint.shownText(), hint.text()) << "language " << language;

        // Ends the drag, so that the next language starts with a press of its own.
        QTest::mouseRelease(&editor, Qt::LeftButton, {}, point + QPoint(0, -10));
    }
}

TEST_F(MapEditsOnTheUnit, ASheetPastedOverTheOtherMap)
{
    FakeClipboard clipboard;
    editAndFollow(
        [](TTab& editor) {
            editor.ExecuteCommand(TAB_CMD_COPY_TABLE);
            // Sheets count from 0: the copy is taken from the first map, and the paste goes to the
            // second.
            editor.SelectSheet(1);
            editor.ExecuteCommand(TAB_CMD_PASTE);
        },
        [](const ParamImage& image) {
            // The paste has to carry both parts of a sheet: the 150 cells from 600 to 900, and
            // below the 15 rpm break points from 570 to 585.
            EXPECT_TRUE(std::equal(image.bytes.begin() + MAP_1_CELLS,
                                   image.bytes.begin() + MAP_1_CELLS + MAP_CELL_COUNT,
                                   image.bytes.begin() + MAP_2_CELLS));
            EXPECT_TRUE(std::equal(image.bytes.begin() + MAP_1_RPM,
                                   image.bytes.begin() + MAP_1_RPM + MAP_COLUMNS,
                                   image.bytes.begin() + MAP_2_RPM));
        });
}

// A key as the keyboard reports it: the key code and text of the moment,
// and the physical key as its native scan code (X key codes here).
struct KeyStroke {
    QEvent::Type type;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Ties a release to its press when the key code has changed in between: the "=" key goes down
    // as Key_Plus and may come up as Key_Equal, both times with scan code 21.
    quint32 scanCode;
    const char* text;
};

constexpr quint32 SCAN_SHIFT = 50;
constexpr quint32 SCAN_EQUAL = 21;
constexpr quint32 SCAN_KEYPAD_PLUS = 86;
constexpr quint32 SCAN_KEYPAD_MINUS = 82;
const KeyStroke SHIFT_DOWN{QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, SCAN_SHIFT, ""};
const KeyStroke SHIFT_UP{QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, SCAN_SHIFT, ""};
// "=" with Shift held types "+"; let go of after Shift, it is "=" again.
const KeyStroke PLUS_DOWN{QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, SCAN_EQUAL, "+"};
const KeyStroke PLUS_UP{QEvent::KeyRelease, Qt::Key_Plus, Qt::ShiftModifier, SCAN_EQUAL, "+"};
const KeyStroke EQUAL_UP{QEvent::KeyRelease, Qt::Key_Equal, Qt::NoModifier, SCAN_EQUAL, "="};
const KeyStroke KEYPAD_PLUS_DOWN{QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier,
                                 SCAN_KEYPAD_PLUS, "+"};
const KeyStroke KEYPAD_PLUS_UP{QEvent::KeyRelease, Qt::Key_Plus, Qt::KeypadModifier,
                               SCAN_KEYPAD_PLUS, "+"};
const KeyStroke KEYPAD_MINUS_DOWN{QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier,
                                  SCAN_KEYPAD_MINUS, "-"};
const KeyStroke KEYPAD_MINUS_UP{QEvent::KeyRelease, Qt::Key_Minus, Qt::KeypadModifier,
                                SCAN_KEYPAD_MINUS, "-"};

// To the focused control of the active window, as the keyboard sends it.
void send(const KeyStroke& stroke, bool autoRepeat = false)
{
    // The target is looked up for each stroke, so a release goes to whatever has the focus by
    // then, which need not be the control that got the press. A bare window that takes no focus
    // leaves no focus widget; the active window gets the key instead.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    ASSERT_NE(target, nullptr);
    // The two zeros are the native virtual key and native modifiers, which are left unset.
    // autoRepeat marks the release and press pairs that a held key produces, as opposed to the
    // finger really lifting.
    QKeyEvent event(stroke.type, stroke.key, stroke.modifiers, stroke.scanCode, 0, 0,
                    QString::fromLatin1(stroke.text), autoRepeat);
    QApplication::sendEvent(target, &event);
}

// "+" and "-" on a selected cell, pressed and let go of in the ways a tuner
// does: each run of steps is one change, one undo step and one write.
TEST_F(MapEditsOnTheUnit, EveryRunOfStepKeysIsOneChangeOneUndoStepAndOneWrite)
{
    constexpr int COLUMN = 4;
    constexpr int ROW = 2;
    constexpr int CELL = MAP_1_CELLS + ROW * MAP_COLUMNS + COLUMN;
    constexpr int REPEAT_DELAY_TICKS = 12;
    // Set in the unit before the Read, so the window gets it from there. 129 less the offset of
    // 100 is 29, and each run below starts from it again because the run before was undone.
    unit->withUnit([](UnitSimulator& u) { u.image[CELL] = 129; }); // 29 degrees
    MainWindow window(services());
    WindowDriver driver(window, clock);
    ASSERT_TRUE(driver.connectReadAndProgramChanges());
    window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
    window.show();
    // Focus belongs to the active window, and send() depends on it.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto finishProgramming = [&] {
        // Steps are held back for a while in case more follow. Without these ticks the wait below
        // could begin before the write has been asked for.
        for (int i = 0; i < 2 * COMMIT_DELAY_TICKS; ++i) {
            driver.tick();
        }
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
    };
    // What the Read changed is programmed with the first change; the runs
    // below start with nothing left to write.
    menuItem(window, "MenuProgram")->trigger();
    finishProgramming();
    ASSERT_EQ(unitImage(), window.paramState().image);

    TTab& editor = *window.pages().advancePage().editor();
    const TTab::TableGeometry table = editor.tableGeometry();
    // The middle of the cell: column 4 is hit at CellLeft + 4.5 cell widths, row 2 at CellTop +
    // 2.5 cell heights.
    const QPoint cell(static_cast<int>(table.CellLeft + (COLUMN + 0.5) * table.CellWidth),
                      static_cast<int>(table.CellTop + (ROW + 0.5) * table.CellHeight));
    QWidget& elsewhere = *window.findChild<ParamSpinBox*>(QStringLiteral("EditBaseAdv"));
    const struct {
        const char* run;
        std::function<void()> keys;
        // The change expected in the cell over the whole run, negative for steps down.
        int steps;
    } runs[] = {
        {"Shift let go of before \"=\"",
         [] {
             // With Shift up first, the key comes up as "=" and no longer as the "+" that went
             // down. A release matched by key code would miss it.
             for (const KeyStroke& stroke : {SHIFT_DOWN, PLUS_DOWN, SHIFT_UP, EQUAL_UP}) {
                 send(stroke);
             }
         },
         1},
        {"\"=\" let go of before Shift",
         [] {
             for (const KeyStroke& stroke : {SHIFT_DOWN, PLUS_DOWN, PLUS_UP, SHIFT_UP}) {
                 send(stroke);
             }
         },
         1},
        {"keypad +",
         [] {
             send(KEYPAD_PLUS_DOWN);
             send(KEYPAD_PLUS_UP);
         },
         1},
        {"keypad -",
         [] {
             send(KEYPAD_MINUS_DOWN);
             send(KEYPAD_MINUS_UP);
         },
         -1},
        {"\"+\" held, repeating",
         [&] {
             send(SHIFT_DOWN);
             send(PLUS_DOWN);
             // The pause before a held key starts to repeat. The run has to stay open over it, or
             // the first step would become a change of its own.
             for (int i = 0; i < REPEAT_DELAY_TICKS; ++i) {
                 driver.tick();
             }
             // The press makes one step and the five repeats one each, six in all. The repeated
             // releases must not end the run, or there would be several writes and undo steps.
             for (int repeat = 0; repeat < 5; ++repeat) {
                 send(PLUS_UP, true);
                 send(PLUS_DOWN, true);
                 driver.tick();
             }
             send(SHIFT_UP);
             send(EQUAL_UP);
         },
         6},
        {"focus taken while held",
         [&] {
             send(KEYPAD_PLUS_DOWN);
             // The click moves the focus to the spin box, so the release below goes there and the
             // editor does not get it. The step still has to be written, once.
             QTest::mouseClick(&elsewhere, Qt::LeftButton);
             ASSERT_TRUE(elsewhere.hasFocus());
             send(KEYPAD_PLUS_UP);
         },
         1},
        {"another key pressed while held",
         [] {
             // No release of the keypad key is sent in this run, so the change has to be finished
             // without one.
             for (const KeyStroke& stroke : {KEYPAD_PLUS_DOWN, SHIFT_DOWN, SHIFT_UP}) {
                 send(stroke);
             }
         },
         1},
        {"window left while held",
         [&] {
             send(KEYPAD_PLUS_DOWN);
             // Lives until the end of this lambda. It takes the release, and the main window is
             // made active again before the run is checked.
             QWidget other;
             other.show();
             QApplication::setActiveWindow(&other);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             send(KEYPAD_PLUS_UP);
             QApplication::setActiveWindow(&window);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         },
         1},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.run);
        // Selects the cell anew and brings the focus back to the editor, which some runs take
        // away.
        QTest::mouseClick(&editor, Qt::LeftButton, {}, cell);
        ASSERT_TRUE(editor.hasFocus());
        const ParamImage before = window.paramState().image;
        const int writesBefore = writesHeard();

        run.keys();
        finishProgramming();
        ParamImage stepped = before;
        // The whole image is compared, so a step that touched another byte fails as well. From 129
        // the held "+" leads to 135 and the keypad "-" to 128.
        stepped.Adrb(CELL) = static_cast<std::uint8_t>(before.Adrb(CELL) + run.steps);
        EXPECT_EQ(window.paramState().image, stepped);
        // One write even for the run of six steps.
        EXPECT_EQ(writesHeard(), writesBefore + 1);
        EXPECT_EQ(unitImage(), stepped);

        menuItem(window, "MenuZpet")->trigger();
        EXPECT_EQ(window.paramState().image, before) << "one undo step takes the run back";
        // The Undo is itself a change that goes to the unit. Waiting for it here keeps its write
        // out of the next run's count.
        finishProgramming();
    }
}

// On the Servo page over IAP only, the 2D graph spaces the pressure points
// by position. A point dragged straight up keeps every break point: its value
// alone changes, in one change that one Undo takes back.
TEST_F(WindowTest, AServoPointDraggedUpOverPressureOnlyKeepsTheBreakPoints)
{
    constexpr int ROWS = 10;
    constexpr int POINT = 4; // 75 kPa
    constexpr std::array<std::uint16_t, ROWS> PRESSURES{30, 50, 60, 70, 75, 80, 85, 90, 95, 100};
    FakeCursorWarp warp;
    MainWindow window(services());
    window.resize(1024, 700);
    window.show();
    ParamImage& image = window.paramState().image;
    image.Adrb(field::LoadSensor.address) = LOAD_SENSOR_IAP;
    image.Adrb(field::ServoEnable.address) = 1;
    image.Adrb(field::ServoMapLoad.address) = 1; // IAP only
    for (int row = 0; row < ROWS; ++row) {
        // Words are addressed by index, so the next break point is one address on, not two.
        image.setAdrw(field::ServoLoadAxis.address + row, PRESSURES[row]);
    }
    // The set was changed behind the pages' backs; this brings it into them.
    window.pages().LoadPages(true);
    // One tick gives the editor the limiter lines it hands back after an edit.
    window.mainLoop().tick();
    // Started over after the set is prepared, so the undo checks at the end see the drag alone.
    window.undoRing().InitUndo();
    window.PageControl1().setCurrentIndex(PAGE_SERVO);
    QCoreApplication::processEvents();
    TTab& editor = *window.pages().servoPage().editor();
    const PixelBox& view2D = editor.Buttons[TAB_CMD_VIEW_2D].Rect;
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier,
                      QPoint((view2D.Left + view2D.Right) / 2, (view2D.Top + view2D.Bottom) / 2));
    ASSERT_EQ(editor.view(), TAB_VIEW_2D);
    editor.Redraw();
    const ParamImage before = image;

    const TTabGraph& g = editor.graph();
    // Without this the point index below would not stand for a pressure row.
    ASSERT_EQ(g.HorizontalAxis, &editor.currentSheet()->AxisY) << "the pressure runs across";
    const QPoint point(g.PointX[POINT], g.PointY[POINT]);
    QTest::mouseMove(&editor, point);
    QTest::mousePress(&editor, Qt::LeftButton, {}, point);
    // Six moves of 5 pixels, up to 30, as a hand would drag. Together they still have to make one
    // undo step.
    for (int up = 5; up <= 30; up += 5) {
        QTest::mouseMove(&editor, point - QPoint(0, up));
    }
    // Let go of where the editor itself has the pointer, so the release adds no movement of its
    // own.
    QTest::mouseRelease(&editor, Qt::LeftButton, {}, QPoint(editor.MouseX, editor.MouseY));

    for (int row = 0; row < ROWS; ++row) {
        EXPECT_EQ(image.Adrw(field::ServoLoadAxis.address + row), PRESSURES[row]) << "row " << row;
    }
    // Row 4 of the cells, 60 to 74 bytes after their start.
    const int rowStart = field::ServoCells.address + POINT * MAP_COLUMNS;
    int changedInRow = 0;
    // Goes over the whole image, so a change to another row, an axis or a setting is caught too,
    // with its address in the message.
    for (std::size_t address = 0; address < image.bytes.size(); ++address) {
        const bool inRow = static_cast<int>(address) >= rowStart &&
                           static_cast<int>(address) < rowStart + MAP_COLUMNS;
        if (image.bytes[address] == before.bytes[address]) {
            continue;
        }
        EXPECT_TRUE(inRow) << "byte " << address << " changed";
        changedInRow += inRow ? 1 : 0;
    }
    EXPECT_GT(changedInRow, 0) << "the point's value rose";

    ASSERT_TRUE(window.undoRing().canUndo());
    // `image` refers to the window's own image, so it shows the undone state at once. That nothing
    // is left to undo afterwards proves the drag was a single step.
    window.undoRing().Undo();
    EXPECT_EQ(image, before);
    EXPECT_FALSE(window.undoRing().canUndo()) << "one undo step";
}

} // namespace
