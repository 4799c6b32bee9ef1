#include "common/qt_colour.h"
#include "mapedit/sheet_clipboard_text.h"
#include "support/fake_clipboard.h"
#include "support/fake_cursor_warp.h"
#include "support/fake_message_boxes.h"
#include "tab_fixture.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A parent that records the status tips its children send up, and any
// context menu it would show itself.
class HostWidget : public QWidget {
public:
    HostWidget()
    {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, [this] { ++ownMenus; });
    }
    QString statusTip;
    int ownMenus = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip) {
            statusTip = static_cast<QStatusTipEvent*>(event)->tip();
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

class TabRouting : public TabTest {
protected:
    void SetUp() override
    {
        TabTest::SetUp();
        host = std::make_unique<HostWidget>();
        tab = &makeTab(900, 420, 0x71);
        tab->setParent(host.get());
        addAdvanceSheet(*tab, "a");
        tab->SelectSheet(0);
        tab->Redraw();
    }
    void TearDown() override
    {
        tab->setParent(nullptr); // the fixture owns the control
        host.reset();
        TabTest::TearDown();
    }

    QPoint cellPoint(int column, int row) const
    {
        const TTab::TableGeometry table = tab->tableGeometry();
        return {static_cast<int>(table.CellLeft + (column + 0.5) * table.CellWidth),
                static_cast<int>(table.CellTop + (row + 0.5) * table.CellHeight)};
    }
    QPoint cellTopLeft(int column, int row) const
    {
        const TTab::TableGeometry table = tab->tableGeometry();
        return {static_cast<int>(table.CellLeft + column * table.CellWidth),
                static_cast<int>(table.CellTop + row * table.CellHeight)};
    }
    void select(int c0, int r0, int c1, int r1)
    {
        TSel& selection = tab->currentSheet()->Selection;
        selection.SelectItem(tab->VisibleAreas, c0, r0);
        selection.SelectRangeTo(tab->VisibleAreas, c1, r1);
    }
    // Shows the control in an active window, followed in the focus chain
    // by a line edit, which it returns.
    QLineEdit* showWithAControlAfterIt()
    {
        auto* layout = new QVBoxLayout(host.get());
        layout->addWidget(tab);
        auto* next = new QLineEdit(host.get());
        layout->addWidget(next);
        host->show();
        QApplication::setActiveWindow(host.get());
        return next;
    }
    void moveTo(QPoint at) { send(*tab, QEvent::MouseMove, at, Qt::NoButton); }
    int cell(int column, int row) { return tab->currentSheet()->Cell(column, row); }
    bool is(QPoint at, TColor colour) const
    {
        return tab->OffscreenImage().pixel(at) == QtRgb(colour);
    }

    std::unique_ptr<HostWidget> host;
    TTab* tab = nullptr;
};

TEST_F(TabRouting, InterpolationCornerLightsUpSaysSoAndInterpolatesOnAPress)
{
    CSheet& sheet = *tab->currentSheet();
    for (int r = 2; r <= 4; ++r) {
        sheet.Cell(2, r) = 10;
        sheet.Cell(3, r) = 0;
        sheet.Cell(4, r) = 30;
    }
    select(2, 2, 4, 4);
    ASSERT_EQ(sheet.Selection.IsRectangle, 1);
    const QPoint corner = cellTopLeft(2, 2) + QPoint(4, 4);
    const QPoint mark = cellTopLeft(2, 2) + QPoint(3, 3); // inside the corner triangle
    tab->Redraw();
    EXPECT_TRUE(is(mark, tab->colour(COLOUR_CORNER_MARKS)));

    moveTo(corner);
    EXPECT_TRUE(tab->interpolationCornerHot());
    EXPECT_EQ(tab->EdgeHot, 0);
    EXPECT_EQ(tab->toolTip(), "Interpolation");
    EXPECT_EQ(host->statusTip, "Interpolation");
    tab->Tick();
    EXPECT_TRUE(is(mark, tab->colour(COLOUR_INTERPOLATION_MARKS)));

    moveTo(corner + QPoint(1, 0)); // still in the corner: the hint stays
    EXPECT_EQ(tab->toolTip(), "Interpolation");
    moveTo(cellPoint(3, 3));
    EXPECT_FALSE(tab->interpolationCornerHot());
    EXPECT_EQ(tab->toolTip(), "");
    EXPECT_EQ(host->statusTip, "");
    tab->Tick();
    EXPECT_TRUE(is(mark, tab->colour(COLOUR_CORNER_MARKS))); // the preview is gone

    press(*tab, corner);
    release(*tab, corner);
    EXPECT_EQ(cell(3, 2), 20);
    EXPECT_EQ(cell(3, 3), 20);
    EXPECT_EQ(cell(2, 3), 10); // the corners' columns keep their values
}

TEST_F(TabRouting, InterpolationHintInEachLanguage)
{
    select(2, 2, 4, 4);
    const QPoint corner = cellTopLeft(2, 2) + QPoint(4, 4);
    struct Case {
        int language;
        const char* hint;
    };
    for (const Case& c : {Case{LANGUAGE_ENGLISH, "Interpolation"},
                          Case{LANGUAGE_GERMAN, "Interpolation"}, // no German text of its own
                          Case{LANGUAGE_CZECH, "Interpolace"}}) {
        SetLanguageIndex(c.language);
        moveTo(cellPoint(8, 8));
        moveTo(corner);
        EXPECT_EQ(tab->toolTip(), c.hint) << c.language;
    }
}

TEST_F(TabRouting, ButtonHintReachesTheStatusBarAndLeavesWithTheMouse)
{
    const TTabButton& copy = tab->Buttons[TAB_CMD_COPY_TABLE];
    ASSERT_FALSE(copy.HintText.empty());
    moveTo(QPoint(copy.Rect.Left + 3, copy.Rect.Top + 3));
    EXPECT_FALSE(tab->toolTip().isEmpty());
    EXPECT_EQ(host->statusTip, tab->toolTip());
    moveTo(cellPoint(5, 5));
    EXPECT_EQ(tab->toolTip(), "");
    EXPECT_EQ(host->statusTip, "");
}

TEST_F(TabRouting, CursorShowsWhatAPressWouldDo)
{
    select(2, 2, 3, 3);
    const QPoint handle(
        static_cast<int>(tab->tableGeometry().CellLeft + 4 * tab->tableGeometry().CellWidth),
        static_cast<int>(tab->tableGeometry().CellTop + 4 * tab->tableGeometry().CellHeight));
    const QPoint leftEdge(
        static_cast<int>(tab->tableGeometry().CellLeft + 2 * tab->tableGeometry().CellWidth),
        cellPoint(2, 3).y());
    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    };
    for (const Case& c : {Case{handle, Qt::CrossCursor}, Case{leftEdge, Qt::SizeAllCursor},
                          Case{cellPoint(7, 7), Qt::ArrowCursor}}) {
        moveTo(c.at);
        EXPECT_EQ(tab->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
    }
    tab->StartCellEdit(7, 7, false);
    moveTo(cellPoint(7, 7) + QPoint(1, 0));
    EXPECT_EQ(tab->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(TabRouting, TabKeysMoveBetweenSheetsInsteadOfLeavingTheControl)
{
    QLineEdit* next = showWithAControlAfterIt();
    tab->setFocus();

    // One sheet: Tab is the window's, and goes on to the next control.
    QTest::keyClick(tab, Qt::Key_Tab);
    EXPECT_EQ(host->focusWidget(), next);

    addAdvanceSheet(*tab, "b");
    addAdvanceSheet(*tab, "c");
    tab->setFocus();
    QTest::keyClick(tab, Qt::Key_Backtab, Qt::ShiftModifier); // from the first to the last
    EXPECT_EQ(tab->CurrentSheetIndex, 2);
    EXPECT_EQ(host->focusWidget(), tab);
    QTest::keyClick(tab, Qt::Key_Tab); // wraps to the first
    EXPECT_EQ(tab->CurrentSheetIndex, 0);
    QTest::keyClick(tab, Qt::Key_Tab);
    EXPECT_EQ(tab->CurrentSheetIndex, 1);
    QTest::keyClick(tab, Qt::Key_Tab, Qt::ControlModifier); // back to the one before
    EXPECT_EQ(tab->CurrentSheetIndex, 0);
    QTest::keyClick(tab, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tab->CurrentSheetIndex, 1);
    EXPECT_EQ(host->focusWidget(), tab);
}

TEST_F(TabRouting, PlusStepsTheSelectionUnlessTheEditorTypesIt)
{
    select(4, 4, 4, 4);
    const int before = cell(4, 4);
    QTest::keyClick(tab, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_EQ(cell(4, 4), before + 1);
    EXPECT_EQ(tab->EditorOpen, 0);

    QTest::keyClicks(tab, "1");
    ASSERT_EQ(tab->EditorOpen, 1);
    QTest::keyClick(tab, Qt::Key_Minus, Qt::NoModifier);
    QTest::keyClick(tab, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_EQ(tab->EditorText, "1-");
    EXPECT_EQ(cell(4, 4), before + 1);
}

TEST_F(TabRouting, CopyAndPasteKeysRunTheClipboardCommands)
{
    FakeClipboard clipboard;
    FakeMessageBoxes boxes;
    select(1, 1, 1, 1);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& copy :
         {Case{Qt::Key_C, Qt::ControlModifier}, Case{Qt::Key_Insert, Qt::ControlModifier}}) {
        clipboard.setText("");
        QTest::keyClick(tab, copy.key, copy.modifiers);
        EXPECT_EQ(clipboard.text(), SelectionClipboardText(*tab->currentSheet(), false))
            << copy.key;
    }
    int value = 40;
    for (const Case& paste :
         {Case{Qt::Key_V, Qt::ControlModifier}, Case{Qt::Key_Insert, Qt::ShiftModifier}}) {
        clipboard.setText(std::to_string(++value));
        QTest::keyClick(tab, paste.key, paste.modifiers);
        EXPECT_EQ(cell(1, 1), value) << paste.key;
    }
    QTest::keyClick(tab, Qt::Key_Insert); // plain Insert opens the editor instead
    EXPECT_EQ(tab->EditorOpen, 1);
}

TEST_F(TabRouting, WheelStepsOncePerWholeNotch)
{
    TTab& tall = makeTab(700, 300, 0x71);
    addAdvanceSheet(tall, "tall", 15, 30);
    tall.SelectSheet(0);
    const QPointF at(200, 150); // over the table, on no item
    const auto turn = [&](QPoint delta, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QWheelEvent event(at, tall.mapToGlobal(at), {}, delta, Qt::NoButton, {}, phase, false);
        QApplication::sendEvent(&tall, &event);
    };
    struct Case {
        const char* name;
        std::vector<int> deltas;
        int rows;
    };
    for (const Case& c :
         {Case{"one notch", {-120}, 1}, Case{"a fast turn", {-240}, 2},
          Case{"touchpad, one notch in eighths", {-15, -15, -15, -15, -15, -15, -15, -15}, 1},
          Case{"touchpad, short of a notch", {-15, -15, -15, -15, -15, -15, -15}, 0},
          Case{"a turn back starts afresh", {-100, 30, -100}, 0},
          Case{"back by a notch", {-240, 120}, 1}}) {
        tall.ScrollBy(0, -30);
        turn({}, Qt::ScrollBegin); // forgets what the last case left over
        for (const int delta : c.deltas) {
            turn(QPoint(0, delta));
        }
        EXPECT_EQ(tall.currentSheet()->AxisY.FirstVisible, c.rows) << c.name;
    }
    tall.ScrollBy(0, -30);
    turn({}, Qt::ScrollBegin);
    turn(QPoint(-120, 0)); // a sideways turn steps nothing
    EXPECT_EQ(tall.currentSheet()->AxisY.FirstVisible, 0);
}

TEST_F(TabRouting, RightClickShowsThePopupMenuOnce)
{
    host->show();
    const QPoint at = cellPoint(3, 3);
    moveTo(at);
    QTest::mouseClick(tab, Qt::RightButton, {}, at);
    auto* menu = tab->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();

    QSignalSpy shown(menu, &QMenu::aboutToShow);
    QTest::mousePress(tab, Qt::RightButton, {}, at);
    QContextMenuEvent context(QContextMenuEvent::Mouse, at, tab->mapToGlobal(at));
    QApplication::sendEvent(tab, &context);
    QTest::mouseRelease(tab, Qt::RightButton, {}, at);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(host->ownMenus, 0);
    menu->close();
}

// A release that arrives while another editor's handler runs (its owner
// shows a message box on the change notice) still ends the band.
TEST_F(TabRouting, AReleaseDuringAnotherHandlerStillEndsTheBand)
{
    TTab& other = makeTab(700, 300, 0x71);
    addAdvanceSheet(other, "Map1");
    addAdvanceSheet(other, "Map2");
    other.SelectSheet(0);
    other.Redraw();
    const QPoint end = cellPoint(4, 3);
    QObject::connect(&other, &TTab::MapEditorChanged,
                     [&] { send(*tab, QEvent::MouseButtonRelease, end, Qt::NoButton); });

    press(*tab, cellPoint(2, 2));
    send(*tab, QEvent::MouseMove, end, Qt::LeftButton);
    ASSERT_NE(tab->currentSheet()->Selection.BandKind & SEL_TABLE_DRAG, 0);
    click(other, QPoint(60, 10)); // the second sheet's tab
    ASSERT_EQ(other.CurrentSheetIndex, 1);
    EXPECT_EQ(tab->currentSheet()->Selection.BandKind, 0);
    EXPECT_EQ(tab->currentSheet()->Selection.Count, 3 * 2);
}

// A release that a modal box took: the next move comes without the button.
TEST_F(TabRouting, AMoveWithoutTheButtonEndsADragWhereItWasLastHeld)
{
    tab->currentSheet()->Cell(1, 2) = 10;
    tab->currentSheet()->Cell(2, 2) = 14;
    const int beyond = cell(4, 2);
    select(1, 2, 2, 2);
    const QPoint handle(
        static_cast<int>(tab->tableGeometry().CellLeft + 3 * tab->tableGeometry().CellWidth),
        static_cast<int>(tab->tableGeometry().CellTop + 3 * tab->tableGeometry().CellHeight));
    press(*tab, handle);
    ASSERT_EQ(tab->DragMode, 1);
    const QPoint held(handle.x() + static_cast<int>(tab->tableGeometry().CellWidth) + 2,
                      handle.y());
    send(*tab, QEvent::MouseMove, held, Qt::LeftButton);
    moveTo(held + QPoint(static_cast<int>(3 * tab->tableGeometry().CellWidth), 0));
    EXPECT_EQ(tab->DragMode, 0);
    EXPECT_EQ(cell(3, 2), 18);
    EXPECT_EQ(cell(4, 2), beyond); // not filled: the button was up by then
    EXPECT_EQ(tab->currentSheet()->Selection.MaxColumn, 3);
}

// A release that a modal box took while a step glyph was held: the tick
// sees the button up and ends the hold as the release would have.
TEST_F(TabRouting, TheTickEndsAHeldGlyphWhoseReleaseWentElsewhere)
{
    moveTo(cellPoint(4, 4));
    const PixelBox glyph = tab->PlusGlyphRect;
    const QPoint plus((glyph.Left + glyph.Right) / 2, (glyph.Top + glyph.Bottom) / 2);
    const int before = cell(4, 4);
    press(*tab, plus);
    QMouseEvent elsewhere(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&elsewhere);
    QApplication::instance()->notify(host.get(), &elsewhere);
    for (int i = 0; i < 20; ++i) {
        tab->Tick();
    }
    EXPECT_EQ(tab->PlusHeld, 0);
    EXPECT_EQ(cell(4, 4), before + 1); // one step, as for a click
}

TEST_F(TabRouting, LosingTheFocusCommitsTheEditAndTabReachesOnlyASelection)
{
    QLineEdit* next = showWithAControlAfterIt();

    press(*tab, cellPoint(5, 5)); // a press takes the focus
    release(*tab, cellPoint(5, 5));
    EXPECT_EQ(host->focusWidget(), tab);
    QTest::keyClicks(tab, "33");
    next->setFocus();
    EXPECT_EQ(tab->EditorOpen, 0);
    EXPECT_EQ(cell(5, 5), 33);
    EXPECT_EQ(tab->focusPolicy(), Qt::StrongFocus);

    tab->setFocus();
    tab->currentSheet()->Selection.Clear();
    next->setFocus();
    EXPECT_EQ(tab->focusPolicy(), Qt::ClickFocus); // nothing to work on: Tab passes it by
}

// Shift and Ctrl are those of the event being handled: a wheel turn over
// the 3D graph and a move during a 2D drag read them from their own events.
TEST_F(TabRouting, WheelAndDragReadShiftAndCtrlFromTheirOwnEvents)
{
    tab->SetViewMode(TAB_VIEW_3D);
    tab->Redraw();
    const QPoint surface(600, 250);
    moveTo(surface);
    const TTabGraph& g = tab->graph();
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(surface, tab->mapToGlobal(surface), {}, QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tab, &wheel);
    };
    const int quality = g.Quality, labels = g.ValueLabels, angle = g.AngleXYZ;
    turn(-120, Qt::ControlModifier);
    EXPECT_EQ(g.Quality, quality - 1);
    turn(120, Qt::ShiftModifier);
    EXPECT_EQ(g.ValueLabels, labels + 1);
    EXPECT_EQ(g.AngleXYZ, angle);

    // Shift taken up during a drag of point 3 of curve 2 moves the whole curve.
    FakeCursorWarp warp;
    tab->SetViewMode(TAB_VIEW_2D);
    tab->Redraw();
    CSheet& s = *tab->currentSheet();
    s.AxisX.Editable = 0; // values only
    const std::vector<std::int32_t> before = s.AxisZ.Values;
    const int item = 2 * 50 + 3;
    const QPoint point(g.PointX[item], g.PointY[item]);
    press(*tab, point);
    ASSERT_EQ(g.Dragging, 1);
    send(*tab, QEvent::MouseMove, point - QPoint(0, 12), Qt::LeftButton, Qt::ShiftModifier);
    // The pointer stays where the rescaled graph put it.
    send(*tab, QEvent::MouseButtonRelease, QPoint(tab->MouseX, tab->MouseY), Qt::NoButton,
         Qt::ShiftModifier);
    const int dz = s.Cell(3, 2) - before[GridIndex(3, 2)];
    ASSERT_GT(dz, 0);
    EXPECT_EQ(s.Cell(7, 2) - before[GridIndex(7, 2)], dz);
    EXPECT_EQ(s.Cell(3, 1), before[GridIndex(3, 1)]);
}

// The 3D help is a hint "tooltip|status text": its first part shows as the
// tooltip and its second in the status bar. The rotation help is too long for
// the status bar of a narrow window, so its tooltip stays after the tuner has
// rotated the graph; the short actual-value help keeps only its status text.
TEST_F(TabRouting, The3DHelpSplitsIntoTooltipAndStatusText)
{
    tab->SetViewMode(TAB_VIEW_3D);
    tab->Redraw();
    const QString rotate = "Rotate: drag mouse (X, XY) and wheel (XYZ)   \nGraph quality: "
                           "CTRL+mouse wheel   \nView values: SHIFT + mouse wheel";
    const QPoint surface(600, 250);
    moveTo(surface);
    EXPECT_EQ(tab->toolTip(), rotate);
    EXPECT_EQ(host->statusTip, rotate);

    press(*tab, surface);
    send(*tab, QEvent::MouseMove, surface + QPoint(30, 0), Qt::LeftButton);
    release(*tab, surface + QPoint(30, 0));
    moveTo(surface);
    EXPECT_EQ(tab->toolTip(), rotate);
    EXPECT_EQ(host->statusTip, rotate);

    const QString actualValue = "Set actual value - mouse wheel";
    moveTo(QPoint(tab->graph().MarginLeft + 40, 250)); // over the legend
    EXPECT_EQ(tab->toolTip(), actualValue);
    EXPECT_EQ(host->statusTip, actualValue);
}
