// Edits as a tuner makes them, with the keyboard and the mouse on the shown
// window: the values that reach the image and the unit are the ones shown.
#include "app/window/main_window.h"

#include "app/pages/advance_page.h"
#include "app/pages/page_dispatcher.h"
#include "app/pages/param_spin_box.h"
#include "link/device_session.h"
#include "mapedit/tab.h"
#include "params/page_flags.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "unit_window_fixture.h"
#include "window_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

using MainWindowEdits = UnitWindowTest;

void showActive(MainWindow& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void clickTab(MainWindow& window, int page)
{
    QTabBar& tabs = *window.PageControl1().tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(page).center());
    ASSERT_EQ(window.PageControl1().currentIndex(), page);
}

ParamSpinBox& spinBox(const MainWindow& window, const char* name)
{
    return *window.findChild<ParamSpinBox*>(QString::fromLatin1(name));
}

// The cursor in a box of the Miscellaneous page, nothing typed.
void focusLimiter(MainWindow& window)
{
    ParamSpinBox& limiter = spinBox(window, "EditLimiter");
    limiter.setFocus();
    ASSERT_TRUE(limiter.hasFocus());
}

// Types `text` over what the box shows, without Enter.
void typeInto(ParamSpinBox& box, const char* text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, QString::fromLatin1(text));
}

QAction* menuItem(const MainWindow& window, const char* name)
{
    return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

// One wheel notch up over a cell of the Advance map's first row; the step
// commits only once its delay has run out.
void wheelFirstRowCellUp(MainWindow& window, int column)
{
    TTab& editor = *window.pages().advancePage().editor();
    const TTab::TableGeometry table = editor.tableGeometry();
    const QPoint cell(static_cast<int>(table.CellLeft + (column + 0.5) * table.CellWidth),
                      static_cast<int>(table.CellTop + 0.5 * table.CellHeight));
    // From outside the cell, so that the editor sees the pointer arrive.
    QTest::mouseMove(&editor, QPoint(1, 1));
    QTest::mouseMove(&editor, cell);
    QWheelEvent up(cell, editor.mapToGlobal(cell), {}, QPoint(0, 120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&editor, &up);
}

TEST_F(MainWindowEdits, ATabClickAfterReadUndoOrRedoKeepsTheImageTheStepLeft)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    showActive(window);
    ASSERT_TRUE(driver.connect());
    // Values the pages show as they stand, as a unit in use holds them.
    setUnitImage(PageStableImage(3));
    const ParamImage atStart = window.paramState().image;
    window.toolBar().CheckBoxProgHned->setChecked(true);
    const int writesBefore = writesHeard();

    // Read: the Bike page still shows the values from before the read.
    menuItem(window, "MenuRead")->trigger();
    ASSERT_TRUE(driver.finishRequest());
    ASSERT_EQ(window.paramState().image, unitImage());
    focusLimiter(window);
    clickTab(window, PAGE_BIKE);
    for (int i = 0; i < 10; ++i) {
        driver.tick();
    }
    EXPECT_EQ(window.paramState().image, unitImage());
    EXPECT_EQ(window.session().pendingRequest(), 0);
    EXPECT_EQ(writesHeard(), writesBefore) << "nothing is programmed";

    window.toolBar().CheckBoxProgHned->setChecked(false);
    clickTab(window, PAGE_MISC);

    // Undo: back to the start's image; the Bike page still shows the unit's.
    menuItem(window, "MenuZpet")->trigger();
    ASSERT_EQ(window.paramState().image, atStart);
    focusLimiter(window);
    clickTab(window, PAGE_BIKE);
    EXPECT_EQ(window.paramState().image, atStart);
    clickTab(window, PAGE_MISC);

    // Redo: the unit's image again; the Bike page shows the start's.
    menuItem(window, "MenuZnovu")->trigger();
    ASSERT_EQ(window.paramState().image, unitImage());
    focusLimiter(window);
    clickTab(window, PAGE_BIKE);
    EXPECT_EQ(window.paramState().image, unitImage());
}

TEST_F(MainWindowEdits, AValueTypedBeforeATabClickIsKept)
{
    MainWindow window(services());
    showActive(window);
    typeInto(spinBox(window, "EditLimiter"), "9000");
    clickTab(window, PAGE_BIKE);
    clickTab(window, PAGE_MISC);
    EXPECT_EQ(spinBox(window, "EditLimiter").value(), 9000);
}

// Read, then 9000 typed into Limiter without Enter.
class MainWindowTyped : public MainWindowEdits {
protected:
    void readAndType(MainWindow& window, WindowDriver& driver)
    {
        readUnit(window, driver);
        ASSERT_NE(spinBox(window, "EditLimiter").value(), 9000);
        typeInto(spinBox(window, "EditLimiter"), "9000");
    }

    // The unit holds values the pages show as they stand.
    void readUnit(MainWindow& window, WindowDriver& driver)
    {
        showActive(window);
        ASSERT_TRUE(driver.connect());
        const ParamImage held = PageStableImage(3);
        setUnitImage(held);
        setUnitBike(FieldRaw(held, field::BikeCode));
        menuItem(window, "MenuRead")->trigger();
        ASSERT_TRUE(driver.finishRequest());
        // The unit reports the bike it now holds, so Program asks nothing.
        ASSERT_TRUE(driver.tickUntil(
            [&] {
                return window.session().liveValues().unitBikeCode ==
                       FieldRaw(held, field::BikeCode);
            },
            100));
    }
};

TEST_F(MainWindowTyped, VerifyComparesTheValueBeingTyped)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    readAndType(window, driver);
    QTest::keyClick(&spinBox(window, "EditLimiter"), Qt::Key_F8);
    ASSERT_TRUE(driver.finishRequest());
    EXPECT_NE(window.paramState().image, unitImage());
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("LabelResult"))->text(), "Verify: OK");
}

TEST_F(MainWindowTyped, ProgramWritesTheValueBeingTyped)
{
    MainWindow window(services());
    WindowDriver driver(window, clock);
    readAndType(window, driver);
    const ParamImage read = window.paramState().image;
    QTest::keyClick(&spinBox(window, "EditLimiter"), Qt::Key_F9);
    ASSERT_TRUE(driver.finishRequest());
    ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
    EXPECT_NE(window.paramState().image, read);
    EXPECT_EQ(unitImage(), window.paramState().image);
}

// With "Programming after change" ticked, the key of a command first
// commits the value being typed, which posts its programming: the value
// reaches the unit in one write, and the command runs after it.
TEST_F(MainWindowTyped, ACommandKeyAfterAProgrammedValueRunsAfterItsWrite)
{
    // The image goes in 150-byte blocks; Limiter lies in one of them.
    constexpr int IMAGE_BLOCKS = 7;
    const struct {
        const char* command;
        Qt::Key key;
        int writes; // blocks the unit is sent
        int reads;  // blocks read back or compared
    } cases[] = {
        {"Verify", Qt::Key_F8, 1, 1 + IMAGE_BLOCKS},
        {"Program", Qt::Key_F9, 1 + IMAGE_BLOCKS, 1 + IMAGE_BLOCKS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        MainWindow window(services());
        WindowDriver driver(window, clock);
        window.toolBar().CheckBoxProgHned->setChecked(true);
        // Read twice: the second Read changes nothing, so only the typed
        // value is left to program.
        readUnit(window, driver);
        readAndType(window, driver);
        const auto [writes, reads] = unit->withUnit([](UnitSimulator& u) {
            return std::pair{u.counters().writes, u.counters().reads};
        });

        QTest::keyClick(&spinBox(window, "EditLimiter"), c.key);
        ASSERT_TRUE(driver.finishRequest());
        EXPECT_EQ(unitImage(), window.paramState().image);
        EXPECT_EQ(FieldRaw(unitImage(), field::Limiter), 90);
        EXPECT_EQ(writesHeard() - writes, c.writes);
        EXPECT_EQ(unit->withUnit([](UnitSimulator& u) { return u.counters().reads; }) - reads,
                  c.reads)
            << "each compared once, with nothing to repeat";
    }
}

TEST_F(MainWindowTyped, ExitKeepsTheValueBeingTyped)
{
    {
        MainWindow window(services());
        WindowDriver driver(window, clock);
        readAndType(window, driver);
        menuItem(window, "MenuExit")->trigger();
    }
    MainWindow again(services());
    EXPECT_EQ(spinBox(again, "EditLimiter").value(), 9000);
}

// The window's Undo and Redo keys work with the cursor in a box; a value
// still being typed there is a change of its own, which Undo takes back.
TEST_F(MainWindowEdits, CtrlZAndCtrlAltZInABoxUndoAndRedoTheSet)
{
    const struct {
        const char* value;
        int limiter;
        bool confirmed;
    } cases[] = {{"confirmed with Enter", 9000, true}, {"still being typed", 8500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        MainWindow window(services());
        showActive(window);
        ParamSpinBox& limiter = spinBox(window, "EditLimiter");
        ASSERT_NE(limiter.value(), c.limiter);
        const ParamImage atStart = window.paramState().image;
        typeInto(limiter, std::to_string(c.limiter).c_str());
        if (c.confirmed) {
            QTest::keyClick(&limiter, Qt::Key_Return);
            focusLimiter(window);
        }
        QTest::keyClick(&limiter, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(window.paramState().image, atStart);
        EXPECT_NE(limiter.value(), c.limiter);

        focusLimiter(window);
        QTest::keyClick(&limiter, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(FieldRaw(window.paramState().image, field::Limiter), c.limiter / 100);
        EXPECT_EQ(limiter.value(), c.limiter);
    }
}

// A map step committed only once another page shows is still undone on
// its own page.
TEST_F(MainWindowEdits, UndoShowsThePageTheChangeWasMadeOn)
{
    constexpr int COLUMN = 4;
    unit->withUnit([](UnitSimulator& u) { u.image[field::AdvCells.address + COLUMN] = 129; });
    MainWindow window(services());
    WindowDriver driver(window, clock);
    showActive(window);
    ASSERT_TRUE(driver.connect());
    // The step before the map's: a Read while Servo shows.
    clickTab(window, PAGE_SERVO);
    menuItem(window, "MenuRead")->trigger();
    ASSERT_TRUE(driver.finishRequest());
    const ParamImage read = window.paramState().image;

    clickTab(window, PAGE_ADVANCE);
    driver.tick();
    wheelFirstRowCellUp(window, COLUMN);
    clickTab(window, PAGE_SERVO);
    for (int i = 0; i < 2 * COMMIT_DELAY_TICKS; ++i) {
        driver.tick();
    }
    ASSERT_EQ(window.paramState().image.Adrb(field::AdvCells.address + COLUMN), 130);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.paramState().image, read);
    EXPECT_EQ(window.PageControl1().currentIndex(), PAGE_ADVANCE);
}

// A command key pressed while a map step still waits for its commit takes
// the step first: Program writes it, Verify compares it.
TEST_F(MainWindowEdits, ACommandKeyRightAfterAMapStepTakesTheStep)
{
    constexpr int COLUMN = 4;
    constexpr int CELL = field::AdvCells.address + COLUMN;
    const struct {
        const char* command;
        Qt::Key key;
        std::uint8_t unitCell; // after the command
        const char* result;
    } cases[] = {
        {"Verify", Qt::Key_F8, 129, "Verify error !"},
        {"Program", Qt::Key_F9, 130, "Program device: OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        unit->withUnit([](UnitSimulator& u) { u.image[CELL] = 129; });
        MainWindow window(services());
        WindowDriver driver(window, clock);
        showActive(window);
        ASSERT_TRUE(driver.connect());
        menuItem(window, "MenuRead")->trigger();
        ASSERT_TRUE(driver.finishRequest());
        clickTab(window, PAGE_ADVANCE);
        driver.tick();

        wheelFirstRowCellUp(window, COLUMN);
        QTest::keyClick(window.pages().advancePage().editor(), c.key);
        ASSERT_EQ(window.paramState().image.Adrb(CELL), 130);
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
        EXPECT_EQ(unitImage().Adrb(CELL), c.unitCell);
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LabelResult"))->text(), c.result);
    }
}

TEST_F(MainWindowEdits, PageKeysReachOnlyTheShownPagesAndNeverChangeAValue)
{
    MainWindow window(services());
    showActive(window);
    QTabWidget& pages = window.PageControl1();
    const int limiter = spinBox(window, "EditLimiter").value();
    focusLimiter(window);
    QTest::keyClick(&spinBox(window, "EditLimiter"), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pages.currentIndex(), PAGE_BIKE);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(pages.tabBar(), Qt::Key_Right);
        EXPECT_TRUE(pages.isTabVisible(pages.currentIndex())) << pages.currentIndex();
    }
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_TRUE(pages.isTabVisible(pages.currentIndex())) << pages.currentIndex();
    }
    EXPECT_EQ(pages.currentIndex(), PAGE_MISC);
    EXPECT_EQ(spinBox(window, "EditLimiter").value(), limiter);
}

TEST_F(MainWindowEdits, SaveProposesTheFileLastSaved)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    showActive(window);
    const std::string opened = (workFolder() / "a.ign").string();
    const std::string saved = (workFolder() / "b.ign").string();
    dialogs.saveAnswers = {opened, saved};
    QTest::keyClick(&window, Qt::Key_F2);
    dialogs.openAnswers = {opened};
    QTest::keyClick(&window, Qt::Key_F3);
    ASSERT_EQ(window.paramState().currentFile, opened);

    QTest::keyClick(&window, Qt::Key_F2);
    ASSERT_EQ(window.paramState().currentFile, saved);
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(dialogs.shown.back().request.fileName, "b.ign");
}

TEST_F(MainWindowEdits, AShownWindowWithTheCursorInABoxIsDestroyedSafely)
{
    auto window = std::make_unique<MainWindow>(services());
    showActive(*window);
    typeInto(spinBox(*window, "EditLimiter"), "9000");
    window.reset();
}

} // namespace
