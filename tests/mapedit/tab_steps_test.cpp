#include "tab_fixture.h"

#include <QTest>
#include <QWheelEvent>
#include <array>

class TabSteps : public AdvanceTabTest {
protected:
    CSheet& sheet() { return *tab->currentSheet(); }
};

TEST_F(TabSteps, HeldGlyphRepeatsFromTheSixteenthTick)
{
    tab->Redraw();
    const QPoint over(
        static_cast<int>(tab->tableGeometry().CellLeft + 2.5 * tab->tableGeometry().CellWidth),
        static_cast<int>(tab->tableGeometry().CellTop + 3.5 * tab->tableGeometry().CellHeight));
    send(*tab, QEvent::MouseMove, over, Qt::NoButton);
    ASSERT_TRUE(tab->hoverValid());
    const PixelBox glyph = tab->PlusGlyphRect;
    const QPoint plus((glyph.Left + glyph.Right) / 2, (glyph.Top + glyph.Bottom) / 2);
    const int before = sheet().Cell(2, 3);
    press(*tab, plus);
    for (int i = 1; i < 16; ++i) {
        tab->Tick();
    }
    EXPECT_EQ(sheet().Cell(2, 3), before);
    tab->Tick();
    EXPECT_EQ(sheet().Cell(2, 3), before + 1);
    EXPECT_EQ(tab->GlyphRepeated, 1);
    tab->Tick();
    EXPECT_EQ(sheet().Cell(2, 3), before + 2);

    release(*tab, plus);
    EXPECT_EQ(sheet().Cell(2, 3), before + 2); // the release adds no step of its own
    for (int i = 0; i < 10; ++i) {
        tab->Tick();
    }
    EXPECT_EQ(notices->count, 1); // the whole run is one change
}

TEST_F(TabSteps, HoveredSelectedCellStepsTheWholeSelection)
{
    TSel& selection = sheet().Selection;
    selection.SelectItem(tab->VisibleAreas, 1, 1);
    selection.SelectRangeTo(tab->VisibleAreas, 2, 2);
    const int outside = sheet().Cell(3, 3);
    tab->PlaceStepGlyphs(2, 2);
    tab->ApplyStep(-1);
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(sheet().Cell(c, r), 10 + c + r - 1) << c << ", " << r;
        }
    }
    EXPECT_EQ(sheet().Cell(3, 3), outside);

    tab->PlaceStepGlyphs(5, -1); // an unselected column header steps its break point
    tab->ApplyStep(1);
    EXPECT_EQ(sheet().AxisX.Values[5], 31);
}

TEST_F(TabSteps, PlusButtonStepsTheLivePointWithoutASelection)
{
    tab->setLiveRpm(1200); // between 1000 and 1500: column 1
    tab->LiveTp = 30;
    tab->UpdateLiveCell();
    ASSERT_EQ(sheet().LiveState, 1);
    const int before = sheet().Cell(1, 3);
    tab->ExecuteCommand(TAB_CMD_INCREMENT);
    EXPECT_EQ(sheet().Cell(1, 3), before + 1);

    tab->setLiveRpm(300); // below the first rpm point: Base advance
    tab->UpdateLiveCell();
    tab->setBaseAdvance(12);
    tab->ExecuteCommand(TAB_CMD_DECREMENT);
    EXPECT_EQ(tab->baseAdvance(), 11);
    EXPECT_EQ(notices->count, 1); // the live cell's step, committed by the other key
}

// "Only RPM" shows the kept load row alone (the first one here): cells
// selected in the other rows leave the selection, so that +, the wheel and
// the +/- buttons change only cells the tuner sees.
TEST_F(TabSteps, AfterACollapseStepsChangeOnlyTheShownCells)
{
    tab->Redraw();
    const auto cellAt = [this](int c, int r) {
        const TTab::TableGeometry table = tab->tableGeometry();
        return QPoint(static_cast<int>(table.CellLeft + (c + 0.5) * table.CellWidth),
                      static_cast<int>(table.CellTop + (r + 0.5) * table.CellHeight));
    };
    const PixelBox& onlyRpm = tab->Buttons[TAB_CMD_ONLY_X].Rect;
    const QPoint onlyRpmAt((onlyRpm.Left + onlyRpm.Right) / 2, (onlyRpm.Top + onlyRpm.Bottom) / 2);
    const PixelBox& both = tab->Buttons[TAB_CMD_BOTH_XY].Rect;
    const QPoint bothAt((both.Left + both.Right) / 2, (both.Top + both.Bottom) / 2);

    // 4000 rpm at 10 %: hidden once the load axis collapses.
    click(*tab, cellAt(7, 1));
    click(*tab, onlyRpmAt);
    ASSERT_EQ(sheet().AxisY.Collapsed, 1);
    tab->UpdateButtonStates(1);
    EXPECT_EQ(tab->Buttons[TAB_CMD_INCREMENT].State, 0u);
    const int hidden = sheet().Cell(7, 1);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(tab, '+');
    }
    EXPECT_EQ(sheet().Cell(7, 1), hidden);

    // 4000 rpm at 0, 10 and 20 %: only the kept row's cell steps.
    click(*tab, bothAt);
    click(*tab, cellAt(7, 0));
    QTest::keyClick(tab, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(tab, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(sheet().Selection.Count, 3);
    const std::array<int, 3> before{sheet().Cell(7, 0), sheet().Cell(7, 1), sheet().Cell(7, 2)};
    click(*tab, onlyRpmAt);
    tab->UpdateButtonStates(1);
    EXPECT_NE(tab->Buttons[TAB_CMD_INCREMENT].State, 0u);
    QTest::keyClick(tab, '+');
    const QPoint shown = cellAt(7, 0);
    QWheelEvent up(shown, tab->mapToGlobal(shown), {}, QPoint(0, 120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    send(*tab, QEvent::MouseMove, shown, Qt::NoButton);
    QApplication::sendEvent(tab, &up);
    EXPECT_EQ(sheet().Cell(7, 0), before[0] + 2);
    EXPECT_EQ(sheet().Cell(7, 1), before[1]);
    EXPECT_EQ(sheet().Cell(7, 2), before[2]);
}

// "+" held down: the first step waits longer than the commit delay for the
// key's repeat, yet the whole run is one change (one undo step), sent a
// little after the key is let go.
TEST_F(TabSteps, AHeldPlusKeyIsOneChange)
{
    tab->Redraw();
    click(*tab, QPoint(static_cast<int>(tab->tableGeometry().CellLeft +
                                        2.5 * tab->tableGeometry().CellWidth),
                       static_cast<int>(tab->tableGeometry().CellTop +
                                        3.5 * tab->tableGeometry().CellHeight)));
    const int before = sheet().Cell(2, 3);
    const auto plus = [this](QEvent::Type type, bool repeat) {
        QKeyEvent key(type, Qt::Key_Plus, Qt::NoModifier, "+", repeat);
        QApplication::sendEvent(tab, &key);
    };
    plus(QEvent::KeyPress, false);
    for (int i = 0; i < 10; ++i) { // the keyboard's repeat delay
        tab->Tick();
    }
    for (int step = 0; step < 3; ++step) {
        plus(QEvent::KeyRelease, true);
        plus(QEvent::KeyPress, true);
        tab->Tick();
    }
    EXPECT_EQ(sheet().Cell(2, 3), before + 4);
    EXPECT_EQ(notices->count, 0);
    plus(QEvent::KeyRelease, false);
    for (int i = 0; i < COMMIT_DELAY_TICKS + 1; ++i) {
        tab->Tick();
    }
    EXPECT_EQ(notices->count, 1);
}
