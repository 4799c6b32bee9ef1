#include "common/qt_colour.h"
#include "support/fake_clipboard.h"
#include "tab_fixture.h"

#include <QMouseEvent>
#include <QWheelEvent>

class TabRedraw : public TabTest {
protected:
    static bool is(TTab& tab, int x, int y, TColor colour)
    {
        return tab.OffscreenImage().pixel(x, y) == QtRgb(colour);
    }

    // Two sheets whose names measure 4 characters: tabs 43 wide, the
    // current one (the first) from 0 to 47, the second from 46 to 89.
    TTab& twoSheets()
    {
        TTab& tab = makeTab(700, 300, 0x71);
        addAdvanceSheet(tab, "Map1");
        addAdvanceSheet(tab, "Map2");
        tab.SelectSheet(0);
        tab.Redraw();
        return tab;
    }
};

TEST_F(TabRedraw, TabStripHangsTheTabsFromATopLine)
{
    TTab& tab = twoSheets();
    ASSERT_EQ(tab.Sheets[1].TabWidth, 43);
    EXPECT_TRUE(is(tab, 300, 0, clBlack));            // the top line beyond the tabs
    EXPECT_TRUE(is(tab, 20, 0, tab.controlColour())); // open above the current tab
    EXPECT_TRUE(is(tab, 70, 0, clBlack));             // closed above the other one
    EXPECT_TRUE(is(tab, 20, 20, clBlack));            // the current tab reaches down to 20
    EXPECT_TRUE(is(tab, 70, 18, clBlack));            // the other one to 18
    EXPECT_TRUE(is(tab, 70, 20, tab.controlColour()));
    EXPECT_TRUE(is(tab, 89, 10, clBlack));  // the other tab's right edge
    EXPECT_TRUE(is(tab, 88, 10, 0x808080)); // with its grey inner line
}

TEST_F(TabRedraw, AHiddenControlDrawsOnlyOnceItIsSeen)
{
    TTab& tab = twoSheets();
    tab.Active = 1;
    const PixelBox box = tab.Buttons[TAB_CMD_COPY_TABLE].Rect;
    const auto buttonBarShown = [&](const QImage& picture) {
        return picture.pixel(box.Left, box.Top) == QtRgb(clWhite);
    };

    tab.currentSheet()->Enabled = 0; // the bar goes
    tab.requestRepaint(REPAINT_REDRAW);
    tab.Tick();
    EXPECT_NE(tab.repaintRequest(), 0) << "drawn although nobody can see it";
    EXPECT_FALSE(buttonBarShown(tab.grab().toImage())) << "a grab shows the control as it is";
    EXPECT_EQ(tab.repaintRequest(), 0);

    tab.show();
    tab.currentSheet()->Enabled = 1;
    tab.requestRepaint(REPAINT_REDRAW);
    tab.Tick();
    EXPECT_EQ(tab.repaintRequest(), 0) << "a control in sight draws on the tick";
    EXPECT_TRUE(buttonBarShown(tab.grab().toImage()));
}

TEST_F(TabRedraw, ClickOnATabSelectsItWithOneNotice)
{
    TTab& tab = twoSheets();
    NoticeCounter notices(tab);
    click(tab, QPoint(60, 20)); // below the strip
    EXPECT_EQ(tab.CurrentSheetIndex, 0);
    // The current tab reaches 2 pixels further, over the next one's start.
    click(tab, QPoint(46, 5));
    EXPECT_EQ(tab.CurrentSheetIndex, 0);
    EXPECT_EQ(notices.count, 1);
    click(tab, QPoint(60, 19));
    EXPECT_EQ(tab.CurrentSheetIndex, 1);
    EXPECT_EQ(notices.count, 2);
    click(tab, QPoint(44, 5));
    EXPECT_EQ(tab.CurrentSheetIndex, 0);
}

TEST_F(TabRedraw, ButtonBarIsDrawnOnlyForAnEnabledSheet)
{
    TTab& tab = twoSheets();
    const PixelBox box = tab.Buttons[TAB_CMD_COPY_TABLE].Rect;
    EXPECT_TRUE(is(tab, box.Left, box.Top, clWhite));          // raised: light top-left edge
    EXPECT_TRUE(is(tab, box.Right, box.Bottom - 1, 0x808080)); // dark bottom-right edge
    const PixelBox view = tab.Buttons[TAB_CMD_VIEW_TABLE].Rect;
    EXPECT_TRUE(is(tab, view.Left, view.Top, 0x808080)); // the table view is down

    tab.currentSheet()->Enabled = 0;
    tab.Redraw();
    EXPECT_TRUE(is(tab, box.Left, box.Top, tab.controlColour()));
    EXPECT_TRUE(is(tab, 300, 0, clBlack)); // the tab strip stays
}

TEST_F(TabRedraw, PlusMinusCarryTheLiveRingOrTheSelectionFrame)
{
    TTab& tab = twoSheets();
    const PixelBox plus = tab.Buttons[TAB_CMD_INCREMENT].Rect;
    const int ringLeft = plus.Left - 7 + 3; // on the ring's left side, mid height
    const int middle = (plus.Top - 5 + tab.Buttons[TAB_CMD_DECREMENT].Rect.Bottom + 5) / 2;
    EXPECT_EQ(tab.Buttons[TAB_CMD_INCREMENT].State, 0u); // no selection, engine stopped

    tab.setLiveRpm(1200);
    tab.LiveTp = 30;
    tab.Tick();
    tab.Tick(); // live cell and buttons are refreshed on every other pair of ticks
    ASSERT_EQ(tab.currentSheet()->LiveState, 1);
    ASSERT_NE(tab.Buttons[TAB_CMD_INCREMENT].State, 0u);
    tab.Redraw();
    EXPECT_TRUE(is(tab, ringLeft, middle, tab.colour(COLOUR_LIVE_IN_USE)));

    TSel& selection = tab.currentSheet()->Selection;
    selection.SelectItem(tab.VisibleAreas, 2, 2);
    tab.UpdateButtonStates(1);
    ASSERT_EQ(tab.EditableSelection, 1);
    tab.Redraw();
    EXPECT_TRUE(is(tab, plus.Left - 5, middle, clBlack)); // the selection frame
    EXPECT_NE(tab.Buttons[TAB_CMD_COPY].State, 0u);
}

TEST_F(TabRedraw, EnableBoxOfASingleSheetSwitchesTheSheet)
{
    TTab& tab = makeTab(300, 160, 0x130);
    addAdvanceSheet(tab, "TP sensor", 2, 2, SHEET_CHECKBOX);
    tab.SelectSheet(0);
    tab.Redraw();
    const QImage box = tab.bitmap(BITMAP_CHECK_ON)->convertToFormat(QImage::Format_RGB32);
    const QImage enabled = tab.OffscreenImage().copy(3, 5, box.width(), box.height());
    NoticeCounter notices(tab);

    click(tab, QPoint(8, 10));
    EXPECT_EQ(tab.currentSheet()->Enabled, 0);
    EXPECT_EQ(notices.count, 1);
    tab.Redraw();
    const QImage disabled = tab.OffscreenImage().copy(3, 5, box.width(), box.height());
    EXPECT_NE(enabled, disabled);
    // The box's frame is drawn either way, over the control's colour.
    EXPECT_FALSE(is(tab, 3 + box.width() / 2, 5, tab.controlColour()));

    click(tab, QPoint(8, 10));
    EXPECT_EQ(tab.currentSheet()->Enabled, 1);
    EXPECT_EQ(notices.count, 2);
}

TEST_F(TabRedraw, ToggleButtonActsOnThePressPushButtonOnTheRelease)
{
    TTab& tab = twoSheets();
    const PixelBox view2d = tab.Buttons[TAB_CMD_VIEW_2D].Rect;
    press(tab, QPoint(view2d.Left + 5, view2d.Top + 5));
    EXPECT_EQ(tab.RequestedView, TAB_VIEW_2D);
    release(tab, QPoint(view2d.Left + 5, view2d.Top + 5));

    // Button 24 is a push button: pressed and dragged off, it does nothing.
    tab.ExecuteCommand(TAB_CMD_VIEW_TABLE);
    TTabButton& remove = tab.Buttons[TAB_CMD_REMOVE_COLUMN];
    remove.State = 0x10;
    const QPoint on(remove.Rect.Left + 5, remove.Rect.Top + 5);
    press(tab, on);
    EXPECT_EQ(remove.Down, 1);
    send(tab, QEvent::MouseMove, QPoint(5, 250), Qt::LeftButton);
    EXPECT_EQ(remove.Down, 0);
}

TEST_F(TabRedraw, ControlWithoutSheetsIgnoresInput)
{
    TTab& tab = makeTab(300, 200, 0x71);
    click(tab, QPoint(100, 10));
    tab.Tick();
    tab.Tick();
    EXPECT_EQ(tab.TickCounter, 2);
    EXPECT_EQ(tab.currentSheet(), nullptr);
    EXPECT_EQ(tab.repaintRequest(), 0);
}

TEST_F(TabRedraw, WheelWithAMouseButtonHeldIsSwallowed)
{
    TTab& tab = makeTab(700, 300, 0x71);
    addAdvanceSheet(tab, "tall", 15, 30);
    tab.SelectSheet(0);
    ASSERT_EQ(tab.VScroll.Shown, 1);
    const QPointF at(200, 150);
    QWheelEvent held(at, tab.mapToGlobal(at), {}, QPoint(0, -120), Qt::RightButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tab, &held);
    EXPECT_TRUE(held.isAccepted());
    EXPECT_EQ(tab.currentSheet()->AxisY.FirstVisible, 0);
    QWheelEvent free(at, tab.mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tab, &free);
    EXPECT_EQ(tab.currentSheet()->AxisY.FirstVisible, 1);
}

TEST_F(TabRedraw, PasteFollowsWhatTheClipboardHolds)
{
    FakeClipboard clipboard;
    TTab& tab = twoSheets();
    TTabButton& paste = tab.Buttons[TAB_CMD_PASTE];
    EXPECT_EQ(paste.State, 0u);

    clipboard.setText("1\t2");
    tab.ClipboardChanged();
    EXPECT_EQ(paste.State, 0u); // text needs an editable selection to land in
    tab.currentSheet()->Selection.SelectItem(tab.VisibleAreas, 1, 1);
    tab.UpdateButtonStates(1);
    EXPECT_NE(paste.State, 0u);
    EXPECT_EQ(paste.Picture, tab.bitmap(BITMAP_PASTE));

    clipboard.setData(SHEET_CLIPBOARD_MIME, "Label:\tx\n");
    tab.ClipboardChanged();
    EXPECT_NE(paste.State, 0u);
    EXPECT_EQ(paste.Picture, tab.bitmap(BITMAP_PASTE_SHEET));
}

// When only the live point moved, the control draws again just where its
// marks were and are, over the picture it kept; the picture is the one
// drawn anew. A change of the live state (the engine stops or starts)
// draws it all anew.
TEST_F(TabRedraw, AMovedLivePointIsDrawnOverTheKeptPicture)
{
    struct Shape {
        const char* name;
        int height;
        int rows;
        std::uint32_t view;
    };
    struct Move {
        const char* what;
        int rpm;
        int tp;
        bool anew;
    };
    const std::array<Shape, 3> shapes{{{"table", 300, 10, TAB_VIEW_TABLE},
                                       {"2D graph", 300, 10, TAB_VIEW_2D},
                                       {"table with a 2D graph below", 600, 2, TAB_VIEW_TABLE}}};
    const std::array<Move, 7> moves{{
        {"into the selection", 2600, 60, false},
        {"within its cell", 2650, 60, false},
        {"below the first rpm point", 300, 10, false},
        {"beyond the rpm axis", 30000, 0, false},
        {"the engine stops", 0, 0, true},
        {"it starts again", 1200, 10, true},
        {"out of the selection", 1200, 30, false},
    }};
    // A pixel value none of the views draws.
    const QRgb mark = qRgb(1, 2, 3);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TTab& tab = makeTab(700, shape.height, 0x71);
        addAdvanceSheet(tab, "Map1", 15, shape.rows);
        tab.SelectSheet(0);
        tab.SetViewMode(shape.view);
        tab.show();
        const TTab::TableGeometry table = tab.tableGeometry();
        const auto cellCentre = [&](int column, int row) {
            return QPoint(static_cast<int>(table.CellLeft + (column + 0.5) * table.CellWidth),
                          static_cast<int>(table.CellTop + (row + 0.5) * table.CellHeight));
        };
        if (shape.view == TAB_VIEW_TABLE) {
            press(tab, cellCentre(3, shape.rows - 1));
            send(tab, QEvent::MouseMove, cellCentre(6, shape.rows / 2), Qt::LeftButton);
            release(tab, cellCentre(6, shape.rows / 2));
            ASSERT_GT(tab.currentSheet()->Selection.Count, 1);
            // Off the selection's corner, whose interpolation preview would show.
            send(tab, QEvent::MouseMove, QPoint(2, tab.height() - 2), Qt::NoButton);
        }
        // The live cell is looked at on two ticks in every four.
        const auto fourTicks = [&] {
            for (int i = 0; i < 4; ++i) {
                tab.Tick();
            }
        };
        tab.setLiveRpm(1200);
        tab.LiveTp = 30;
        fourTicks();
        ASSERT_EQ(tab.currentSheet()->LiveState, 1);
        ASSERT_EQ(tab.repaintRequest(), 0);
        const QPoint corner(tab.width() - 1, tab.height() - 1);
        for (const Move& move : moves) {
            SCOPED_TRACE(move.what);
            tab.Offscreen.setPixel(corner, mark);
            tab.setLiveRpm(move.rpm);
            tab.LiveTp = move.tp;
            fourTicks();
            QImage frame = tab.OffscreenImage().copy();
            EXPECT_EQ(frame.pixel(corner) == mark, !move.anew) << "the rest of the picture kept";
            tab.requestRepaint(REPAINT_REDRAW);
            tab.Redraw();
            frame.setPixel(corner, tab.OffscreenImage().pixel(corner));
            EXPECT_TRUE(frame == tab.OffscreenImage()) << "differs from the picture drawn anew";
        }
    }
}

// Printing and copying the graph draw the whole control in another look,
// even while a live move waits to be drawn.
TEST_F(TabRedraw, AWaitingLiveMoveDoesNotCutShortADrawingInAnotherLook)
{
    FakeClipboard clipboard;
    TTab& tab = makeTab(700, 300, 0x71);
    addAdvanceSheet(tab, "Map1");
    tab.SelectSheet(0);
    tab.SetViewMode(TAB_VIEW_2D);
    tab.show();
    const auto moveLivePoint = [&](int rpm) {
        tab.setLiveRpm(rpm);
        tab.LiveTp = 30;
        tab.UpdateLiveCell();
    };
    moveLivePoint(1200);
    tab.Redraw();
    moveLivePoint(2600);
    ASSERT_EQ(tab.repaintRequest(), REPAINT_LIVE);
    tab.BeginPrintMode();
    const QImage printed = tab.OffscreenImage().copy();
    tab.requestRepaint(REPAINT_REDRAW);
    tab.Redraw();
    EXPECT_TRUE(printed == tab.OffscreenImage()) << "printed as drawn anew";
    tab.EndPrintMode();

    moveLivePoint(3100);
    ASSERT_EQ(tab.repaintRequest(), REPAINT_LIVE);
    tab.ExecuteCommand(TAB_CMD_COPY_GRAPH);
    const QImage copied = clipboard.image;
    tab.ExecuteCommand(TAB_CMD_COPY_GRAPH); // nothing waits now
    EXPECT_TRUE(copied == clipboard.image) << "copied as drawn anew, on white";
}
