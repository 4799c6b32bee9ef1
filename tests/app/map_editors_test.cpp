/*
 * Exercises MapEditors, which keeps a list of TTab editors and carries values between them and the
 * parameter image. A change notice from an editor brings the lines the user moved into
 * state.image, and runs the commit callback once SetInitialised(true) has been called.
 * PushMonitorToEditors goes the other way and gives the editors the image's lines and the live
 * readings. Image bytes 172 and 173 hold the limiter and start limiter in hundreds of rpm, and 203
 * the base advance as it is. The tests emit the notices themselves, since setting a line does not
 * change the image.
 */
#include "app/pages/map_editors.h"
#include "pages/page_fixture.h"

#include "common/button_pictures.h"
#include "common/qt_colour.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The host over a fake window, with editors of one 15 x 10 rpm sheet each.
class MapEditorsTest : public QtAppTest {
protected:
    void SetUp() override
    {
        QtAppTest::SetUp();
        parent = std::make_unique<QWidget>();
        host = std::make_unique<MapEditors>(state, window, [this] { ++commits; });
    }
    // The parent goes first because it takes its editors with it, and an editor that is deleted
    // leaves the host's list. The host must still exist at that moment.
    void TearDown() override
    {
        parent.reset();
        host.reset();
        QtAppTest::TearDown();
    }

    TTab& addEditor(int ownerId, MapEditors::StoreStep store = {})
    {
        TTab* editor = host->CreateMapEditor(
            ownerId, 400, 250, TAB_OPT_BUTTONS | TAB_OPT_TABLE | TAB_OPT_2D | TAB_OPT_3D,
            parent.get(), std::move(store));
        // An EXPECT, because ASSERT needs a function that returns void and this one returns a
        // reference.
        EXPECT_NE(editor, nullptr);
        const std::uint32_t flags =
            SHEET_LIVE | SHEET_BASE_ADV | SHEET_LIMITER | SHEET_START_LIMITER;
        editor->AddSheet("Map", "RPM", "TP", "ADV", 15, 10, flags);
        TTab::AxisDefinition x;
        x.Key = "RPM";
        x.RawMin = 3;
        x.RawMax = 250;
        x.Scale = 100.0;
        x.ItemCount = 15;
        editor->DefineSheetAxes(0, TTab::AXIS_X, x);
        TTab::AxisDefinition z;
        z.Key = "ADV";
        z.RawMin = -30;
        z.RawMax = 60;
        editor->DefineSheetAxes(0, TTab::AXIS_Z, z);
        // Comes after both axes are defined, since the constraints work from the ranges set above.
        editor->ApplyAxisConstraints(&editor->Sheets[0], CHANGE_ALL | CONSTRAIN_FORGET_EDIT);
        editor->SelectSheet(0);
        return *editor;
    }

    ParamState state;
    FakePageHost window;
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<MapEditors> host;
    int commits = 0;
};

TEST_F(MapEditorsTest, TheFortyFirstEditorIsRefused)
{
    for (int id = 0; id < MapEditors::MAX_EDITORS; ++id) {
        ASSERT_NE(host->CreateMapEditor(id, 100, 100, TAB_OPT_TABLE, parent.get()), nullptr);
    }
    // A full list answers with a null pointer and stays as it was: the size is unchanged and id 99
    // cannot be found.
    EXPECT_EQ(host->CreateMapEditor(99, 100, 100, TAB_OPT_TABLE, parent.get()), nullptr);
    EXPECT_EQ(host->editors().size(), std::size_t{MapEditors::MAX_EDITORS});
    EXPECT_EQ(host->FindEditor(99), nullptr);

    // A page that goes away takes its editor out of the list, making room.
    delete host->FindEditor(7);
    EXPECT_EQ(host->FindEditor(7), nullptr);
    EXPECT_NE(host->CreateMapEditor(99, 100, 100, TAB_OPT_TABLE, parent.get()), nullptr);
}

TEST_F(MapEditorsTest, EditorsShareTheirSetUp)
{
    TTab& first = addEditor(0);
    TTab& second = addEditor(33);
    EXPECT_EQ(second.OwnerTag, 33);
    // Compares addresses, not values: the editors point at one setting inside the host, so a
    // change of it holds for both.
    EXPECT_EQ(first.AutoscrollSetting, &host->autoscroll());
    EXPECT_EQ(second.AutoscrollSetting, first.AutoscrollSetting);
    EXPECT_EQ(second.graph().Quality, 4);
    for (int index = 0; index < BITMAP_COUNT; ++index) {
        ASSERT_NE(second.bitmap(index), nullptr) << index;
        // The same pointer is expected, so the editors share one set of pictures and do not hold
        // copies.
        EXPECT_EQ(second.bitmap(index), first.bitmap(index)) << index;
    }
    // The clipboard and view pictures lose their drawing background.
    const QRgb background = QtRgb(BUTTON_PICTURE_BACKGROUND) & RGB_MASK;
    const QImage& copy = *first.bitmap(BITMAP_COPY);
    for (int y = 0; y < copy.height(); ++y) {
        for (int x = 0; x < copy.width(); ++x) {
            ASSERT_NE(copy.pixel(x, y) & RGB_MASK, background) << x << "," << y;
        }
    }
}

TEST_F(MapEditorsTest, ADraggedLimiterLandsInTheImageAndReachesEveryEditor)
{
    int stores = 0;
    TTab& advance = addEditor(0, [&stores] { ++stores; });
    TTab& other = addEditor(1);
    state.image.Adrb(172) = 110;
    state.image.Adrb(173) = 40;
    state.image.Adrb(203) = 10;
    host->PushMonitorToEditors();
    ASSERT_EQ(other.limiterRpm(), 11000);
    host->SetInitialised(true);

    // The limiter goes from 11000 to 11200 rpm, so byte 172 changes from 110 to 112. The start
    // limiter was not moved and byte 173 keeps its 40.
    advance.setLimiterRpm(11200);
    Q_EMIT advance.MapEditorChanged(&advance);
    EXPECT_EQ(state.image.Adrb(172), 112);
    EXPECT_EQ(state.image.Adrb(173), 40);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(host->limitsChanged(), LIMITS_RELAYOUT);

    other.Redraw();      // no request left
    other.Rendering = 1; // keep the repaint request for the look below
    host->PushMonitorToEditors();
    EXPECT_EQ(other.limiterRpm(), 11200);
    EXPECT_NE(other.repaintRequest() & REPAINT_LAYOUT, 0);
    // The push has passed the request on to the editors and cleared it, so a further tick does not
    // lay them out again.
    EXPECT_EQ(host->limitsChanged(), 0);

    // New defaults ask for the lines through the parameter state.
    state.image.Adrb(173) = 45;
    // Sets its bit with an OR, which keeps any request already waiting in the state.
    state.limitsChanged |= LIMITS_REDRAW;
    host->PushMonitorToEditors();
    EXPECT_EQ(advance.startLimiterRpm(), 4500);
    EXPECT_EQ(other.startLimiterRpm(), 4500);
}

// An editor's lines may wait for the image's latest values (a Read loads
// only the page on show): a change notice takes back only the lines the
// user moved, and following the image draws the waiting ones at once.
TEST_F(MapEditorsTest, AChangeNoticeTakesOnlyTheLinesTheUserMoved)
{
    TTab& advance = addEditor(0);
    state.image.Adrb(172) = 82;
    state.image.Adrb(173) = 40;
    state.image.Adrb(203) = 10;
    host->PushMonitorToEditors();
    host->SetInitialised(true);

    // The image moves on while the editor still holds 8200 rpm and a base advance of 10. A notice
    // that copied the editor's lines without asking which had moved would put 82 and 10 back.
    state.image.Adrb(172) = 80;
    state.image.Adrb(203) = 12;
    Q_EMIT advance.MapEditorChanged(&advance);
    EXPECT_EQ(state.image.Adrb(172), 80) << "a cell edit keeps the image's limiter";
    EXPECT_EQ(state.image.Adrb(203), 12) << "and its base advance";

    // Of the editor's lines just this one is moved by the user: 4500 rpm is stored as 45, while
    // the stale limiter of 8200 still leaves byte 172 at 80.
    advance.setStartLimiterRpm(4500);
    Q_EMIT advance.MapEditorChanged(&advance);
    EXPECT_EQ(state.image.Adrb(173), 45) << "a moved line is taken";
    EXPECT_EQ(state.image.Adrb(172), 80);

    advance.Redraw(); // no request left
    advance.Rendering = 1;
    host->FollowImageLines();
    // The waiting values arrive without a monitor push: 80 becomes 8000 rpm, and the base advance
    // becomes 12.
    EXPECT_EQ(advance.limiterRpm(), 8000);
    EXPECT_EQ(advance.baseAdvance(), 12);
    EXPECT_NE(advance.repaintRequest() & REPAINT_LAYOUT, 0) << "the base-advance point moves";
}

TEST_F(MapEditorsTest, ChangeNoticesCommitOnlyOnceTheWindowIsUp)
{
    int stores = 0;
    int logged = 0;
    TTab& editor = addEditor(0, [&stores] { ++stores; });
    host->SetViewStateLogger([&logged] { ++logged; });
    // SetInitialised has not been called here. The page's store step and the view logger run all
    // the same; just the commit is held back.
    Q_EMIT editor.MapEditorChanged(&editor);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(logged, 1);
}

TEST_F(MapEditorsTest, ABaseAdvanceDraggedBelowZeroIsStoredAsZero)
{
    TTab& editor = addEditor(0);
    // The stored value is held within 0 to 40: -5 becomes 0, 25 passes unchanged and 60 becomes
    // 40.
    for (const auto& [dragged, stored] : {std::pair{-5, 0}, std::pair{25, 25}, std::pair{60, 40}}) {
        editor.setBaseAdvance(dragged);
        Q_EMIT editor.MapEditorChanged(&editor);
        EXPECT_EQ(state.image.Adrb(203), stored) << dragged;
    }
}

TEST_F(MapEditorsTest, LiveValuesReachEveryEditorEachTick)
{
    TTab& editor = addEditor(0);
    struct Case {
        int mode;
        int throttleX10;
        int pressure;
        bool secondMap;
        int liveTp;
        std::uint32_t bits;
    };
    // A throttle of -1 means no reading and gives LiveTp 100, whereas a pressure of -1 is passed
    // on as it is. The throttle comes in tenths and loses its fraction: 455 is 45.5 and arrives as
    // 45.
    for (const Case& c : {Case{0, -1, -1, false, 100, 0x00}, Case{1, 455, -1, true, 45, 0x01},
                          Case{2, -1, 87, false, 100, 0x30}}) {
        window.live.rpm = 3200;
        window.live.sensorMode = c.mode;
        window.live.throttleX10 = c.throttleX10;
        window.live.intakePressure = c.pressure;
        window.live.secondMap = c.secondMap;
        // Taken before the push, because the check is that one push advances the counter by
        // exactly one.
        const int ticks = editor.TickCounter;
        host->PushMonitorToEditors();
        EXPECT_EQ(editor.liveRpm(), 3200);
        EXPECT_EQ(editor.LiveTp, c.liveTp) << c.mode;
        EXPECT_EQ(editor.LiveIap, c.pressure);
        EXPECT_EQ(editor.LiveSensorBits, c.bits) << c.mode;
        EXPECT_EQ(editor.TickCounter, ticks + 1);
    }
}

TEST_F(MapEditorsTest, AfterALoadOfAllPagesEachTickKeepsTheBreakPoints)
{
    TTab& editor = addEditor(0);
    CAxe& rpm = editor.Sheets[0].AxisX;
    // Before RequestAxisCopy a push leaves PreviousValues alone, so the 7 must not turn up there.
    rpm.Values[0] = 7;
    host->PushMonitorToEditors();
    EXPECT_NE(rpm.PreviousValues[0], 7);
    host->RequestAxisCopy();
    host->PushMonitorToEditors();
    EXPECT_EQ(rpm.PreviousValues, rpm.Values);
    // No new request is made for this change: one RequestAxisCopy keeps the copying going on later
    // pushes.
    rpm.Values[1] = 9;
    host->PushMonitorToEditors();
    EXPECT_EQ(rpm.PreviousValues, rpm.Values);
}

TEST_F(MapEditorsTest, EditingKeysGoToTheFocusedEditorOnly)
{
    auto* layout = new QVBoxLayout(parent.get());
    auto* edit = new QLineEdit(parent.get());
    layout->addWidget(edit);
    TTab& editor = addEditor(0);
    layout->addWidget(&editor);
    // Keyboard focus needs a shown, active window, and the change takes effect through events;
    // hence the processEvents calls before hasFocus is asked.
    parent->show();
    parent->activateWindow();
    QApplication::processEvents();

    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_FALSE(host->ShortCut(QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier)));

    editor.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(editor.hasFocus());
    // Opens the cell and sets its text directly, without typing. Return must then store 12 in the
    // cell and close the edit, and ShortCut reports the key as used.
    editor.StartCellEdit(0, 0, true);
    editor.EditorText = "12";
    EXPECT_TRUE(host->ShortCut(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier)));
    EXPECT_EQ(editor.EditorOpen, 0);
    EXPECT_EQ(editor.Sheets[0].Cell(0, 0), 12);
    // Keys besides the editing ones are left to the window.
    EXPECT_FALSE(host->ShortCut(QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier)));
}

} // namespace
