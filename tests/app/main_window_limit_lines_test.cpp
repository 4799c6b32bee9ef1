// The limiter and base-advance lines that every map editor shows are the
// set's own values: after a Read on any page, an Undo or a Redo the editors
// show the set's lines at once, and a map edit writes back only a line the
// tuner moved.
#include "app/window/main_window.h"

#include "app/pages/advance_page.h"
#include "app/pages/page_dispatcher.h"
#include "app/pages/param_spin_box.h"
#include "link/device_session.h"
#include "mapedit/tab.h"
#include "params/page_flags.h"
#include "params/param_codes.h"
#include "params/param_fields.h"
#include "support/fake_cursor_warp.h"
#include "support/valid_image.h"
#include "unit_window_fixture.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

constexpr int LIMITER = 172;
constexpr int START_LIMITER = 173;
constexpr int BASE_ADVANCE = 203;

void clickTab(MainWindow& window, int page)
{
    QTabBar& tabs = *window.PageControl1().tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(page).center());
    ASSERT_EQ(window.PageControl1().currentIndex(), page);
}

// The map editor the tuner sees on the page shown, in its table view.
TTab& shownEditor(MainWindow& window)
{
    TTab* shown = nullptr;
    for (TTab* editor : window.PageControl1().currentWidget()->findChildren<TTab*>()) {
        if (editor->isVisible() && shown == nullptr) {
            shown = editor;
        }
    }
    EXPECT_NE(shown, nullptr);
    return *shown;
}

// One change of the map the tuner sees: a click into a cell of an on/off
// grid, else "+" (or "-" at the top) on the table's first cell; then the
// ticks a step waits for more steps.
void changeOneCell(MainWindow& window, WindowDriver& driver)
{
    TTab& editor = shownEditor(window);
    driver.tick(); // lays the view out
    const auto before = editor.currentSheet()->AxisZ.Values;
    if ((editor.view() & TAB_VIEW_GRID) != 0) {
        const TTabGraph& g = editor.graph();
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier,
                          QPoint(g.PointX[0] + 8, g.PointY[0] + 8));
    } else {
        editor.ExecuteCommand(TAB_CMD_VIEW_TABLE);
        driver.tick();
        const TTab::TableGeometry table = editor.tableGeometry();
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier,
                          QPoint(static_cast<int>(table.CellLeft + 0.5 * table.CellWidth),
                                 static_cast<int>(table.CellTop + 0.5 * table.CellHeight)));
        QTest::keyClicks(&editor, QStringLiteral("+"));
        if (editor.currentSheet()->AxisZ.Values == before) {
            QTest::keyClicks(&editor, QStringLiteral("-"));
        }
    }
    ASSERT_NE(editor.currentSheet()->AxisZ.Values, before);
    for (int i = 0; i < 2 * COMMIT_DELAY_TICKS; ++i) {
        driver.tick();
    }
}

class LimitLinesFollowTheSet : public UnitWindowTest {
protected:
    void SetUp() override
    {
        UnitWindowTest::SetUp();
        unitSet = PageStableImage(5);
        unitSet.Adrb(LIMITER) = 82;
        setUnitImage(unitSet);
        setUnitBike(FieldRaw(unitSet, field::BikeCode));
    }

    // Until the programming asked for is written, read back and stored.
    static void finishProgramming(WindowDriver& driver, MainWindow& window)
    {
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 100));
    }

    ParamImage unitSet;
};

// The unit holds Limiter 8200; the tuner types 8000 on the Miscellaneous
// page, then reads the unit on another page and changes one map cell.
TEST_F(LimitLinesFollowTheSet, AMapEditAfterAReadOnAnyPageWritesTheLimitsTheReadBrought)
{
    struct Case {
        int page;
        bool programAfterChange;
    };
    for (const Case c :
         {Case{PAGE_ADVANCE, true}, Case{PAGE_ADVANCE, false}, Case{PAGE_SERVO, true},
          Case{PAGE_SERVO, false}, Case{PAGE_POWER_OUT, true}, Case{PAGE_POWER_OUT, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "page " << c.page << ", program after change " << c.programAfterChange);
        setUnitImage(unitSet);
        MainWindow window(services());
        WindowDriver driver(window, clock);
        ShowActiveAtDefaultSize(window);
        ASSERT_TRUE(driver.connect());
        clickTab(window, PAGE_MISC);
        auto& limiter = *window.findChild<ParamSpinBox*>(QStringLiteral("EditLimiter"));
        limiter.setFocus();
        limiter.selectAll();
        QTest::keyClicks(&limiter, QStringLiteral("8000"));
        QTest::keyClick(&limiter, Qt::Key_Return);
        driver.tick();
        ASSERT_EQ(window.paramState().image.Adrb(LIMITER), 80);

        clickTab(window, c.page);
        QTest::keyClick(&window, Qt::Key_F7);
        ASSERT_TRUE(driver.finishRequest());
        const ParamImage read = window.paramState().image;
        ASSERT_EQ(read.Adrb(LIMITER), 82);
        window.toolBar().CheckBoxProgHned->setChecked(c.programAfterChange);

        changeOneCell(window, driver);
        ASSERT_NE(window.paramState().image, read) << "the cell changed";
        if (!c.programAfterChange) {
            QTest::keyClick(&window, Qt::Key_F9);
        }
        finishProgramming(driver, window);
        for (const int address : {LIMITER, START_LIMITER, BASE_ADVANCE}) {
            EXPECT_EQ(window.paramState().image.Adrb(address), read.Adrb(address)) << address;
            EXPECT_EQ(unitImage().Adrb(address), read.Adrb(address)) << address;
        }
        EXPECT_EQ(unitImage(), window.paramState().image);
    }
}

// Ctrl+Z of a line dragged in the Advance graph: the graph shows the undone
// line at once, as a graph drawn afresh would, and a map edit keeps it.
TEST_F(LimitLinesFollowTheSet, UndoOfALineDraggedInTheGraphShowsTheUndoneLineAtOnce)
{
    FakeCursorWarp warp;
    struct Case {
        const char* line;
        int address;
    };
    for (const Case c : {Case{"limiter", LIMITER}, Case{"base advance", BASE_ADVANCE}}) {
        SCOPED_TRACE(c.line);
        MainWindow window(services());
        WindowDriver driver(window, clock);
        ParamImage& image = window.paramState().image;
        image.Adrb(field::LoadSensor.address) = LOAD_SENSOR_TPS;
        image.Adrb(field::AdvMapLoad.address) = 1;
        image.Adrb(BASE_ADVANCE) = 10;
        ShowActiveAtDefaultSize(window);
        clickTab(window, PAGE_ADVANCE);
        window.pages().LoadPages(false);
        window.pages().CommitPageChanges();
        TTab& editor = *window.pages().advancePage().editor();
        editor.ExecuteCommand(TAB_CMD_VIEW_2D);
        driver.tick();
        const ParamImage before = image;

        const TTabGraph& g = editor.graph();
        const double shownMin = editor.currentSheet()->AxisX.ShownMin;
        const int limiterX = static_cast<int>((editor.limiterRpm() / 100.0 - shownMin) * g.ScaleH +
                                              g.PlotLeft + 0.5);
        const QPoint from = c.address == LIMITER ? QPoint(limiterX, g.PlotBottom - 5)
                                                 : QPoint(g.PlotLeft, g.CurveBaseY[g.ActiveCurve]);
        const QPoint to = c.address == LIMITER ? from - QPoint(40, 0) : from - QPoint(0, 30);
        QTest::mouseMove(&editor, from);
        QTest::mousePress(&editor, Qt::LeftButton, {}, from);
        QTest::mouseMove(&editor, to);
        QTest::mouseRelease(&editor, Qt::LeftButton, {}, to);
        driver.tick();
        ASSERT_NE(image.Adrb(c.address), before.Adrb(c.address)) << "the line was dragged";

        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(image, before);
        EXPECT_EQ(editor.limiterRpm(), before.Adrb(LIMITER) * 100);
        EXPECT_EQ(editor.baseAdvance(), before.Adrb(BASE_ADVANCE));
        const QImage shown = editor.grab().toImage();
        editor.requestRepaint(REPAINT_LAYOUT);
        editor.Redraw();
        EXPECT_EQ(shown, editor.grab().toImage()) << "the graph as drawn afresh";

        changeOneCell(window, driver);
        ASSERT_NE(image, before) << "a map edit";
        EXPECT_EQ(image.Adrb(c.address), before.Adrb(c.address));
    }
}

} // namespace
