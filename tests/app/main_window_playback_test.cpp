#include "app/bars/main_menu.h"
#include "app/pages/advance_page.h"
#include "app/pages/page_dispatcher.h"
#include "app/window/main_window.h"

#include "link/device_session.h"
#include "link/monitor_frame.h"
#include "link/monitor_recorder.h"
#include "mapedit/tab.h"
#include "params/page_flags.h"
#include "params/param_fields.h"
#include "params/undo_ring.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_message_boxes.h"
#include "support/fake_recorder_host.h"
#include "support/recording_file.h"
#include "support/unit_on_pseudo_terminal.h"
#include "window_driver.h"
#include "window_fixture.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr int UNIT_PORT = 4;
// The rpm in the unit's monitor data (word 1 of the frame).
constexpr int UNIT_RPM_AT = 1;
constexpr int UNIT_RPM = 3456;
// Where a sheet tab of a map editor takes the mouse.
constexpr int SHEET_TAB_Y = 10;
constexpr int SHEET_STRIP_LEFT = 2;

// A window connected to a simulated unit that holds the window's own start
// set, read once, with "program after change" on: from here every change of
// the set reaches the undo ring and the unit.
class PlaybackOnTheUnit : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        startUnit();
    }

    // A fresh unit on the pseudo-terminal the window finds on COM4.
    void startUnit()
    {
        unit = std::make_unique<UnitOnPseudoTerminal>(UnitSimulator{});
        unit->setRequiredBaud(57600);
        ASSERT_TRUE(unit->start()) << "no pseudo-terminal";
        ports.add(UNIT_PORT, unit->devicePath());
    }

    void connectAndRead(MainWindow& window, WindowDriver& driver)
    {
        const ParamImage start = window.paramState().image;
        unit->withUnit([&](UnitSimulator& u) {
            std::ranges::copy(start.bytes, u.image.begin());
            u.monitor[UnitSimulator::MONITOR_BIKE_CODE] =
                static_cast<std::uint8_t>(FieldRaw(start, field::BikeCode));
        });
        ASSERT_TRUE(driver.connectReadAndProgramChanges());
        window.show();
    }

    ParamImage unitImage()
    {
        return unit->withUnit([](UnitSimulator& u) {
            ParamImage image;
            std::ranges::copy(u.image, image.bytes.begin());
            return image;
        });
    }

    int unitWrites()
    {
        return unit->withUnit([](UnitSimulator& u) { return u.counters().writes; });
    }

    // The unit's engine runs at `rpm`.
    void setUnitRpm(int rpm)
    {
        unit->withUnit([rpm](UnitSimulator& u) {
            u.monitor[UNIT_RPM_AT] = static_cast<std::uint8_t>(rpm & 0xFF);
            u.monitor[UNIT_RPM_AT + 1] = static_cast<std::uint8_t>(rpm >> 8);
        });
    }

    // A recording made elsewhere of `image`, seen on page `page`; with
    // `unitBike`, made on a unit that held `image` with that bike and
    // reported it in a monitor frame.
    std::string recordingOf(const ParamImage& image, int page,
                            std::optional<int> unitBike = std::nullopt)
    {
        RecorderRig rig;
        rig.params.image = image;
        rig.host.page = page;
        if (unitBike) {
            rig.params.unitImage = {image, true};
            SetFieldRaw(rig.params.unitImage.image, field::BikeCode, 0, *unitBike);
            rig.frame.bytes[mon::MONB_BIKE_CODE] = static_cast<std::uint8_t>(*unitBike);
        }
        const std::filesystem::path file = workFolder() / "ride.ignlog";
        rig.recorder.StartRecord(file);
        if (unitBike) {
            rig.recorder.LogMonitorFrame();
        }
        rig.recorder.StopPlayRecord();
        return file.string();
    }

    std::unique_ptr<UnitOnPseudoTerminal> unit;
};

QToolButton& playerButton(const MainWindow& window, int number)
{
    return *window.findChild<QToolButton*>(QStringLiteral("SpeedButtonPlay%1").arg(number));
}

// Plays `file` to its end.
void playToTheEnd(MainWindow& window, WindowDriver& driver, FakeFileDialogs& dialogs,
                  const std::string& file)
{
    dialogs.openAnswers.push_back(file);
    playerButton(window, 2).click();
    ASSERT_TRUE(
        driver.tickUntil([&] { return window.recorder().state() == PLAYER_PLAYING_PAUSED; }, 20));
}

void clickPageTab(MainWindow& window, int page)
{
    QTabBar& tabs = *window.PageControl1().tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(page).center());
}

// Clicks the tab of `sheet` in a map editor's sheet strip.
void clickSheetTab(TTab& editor, int sheet)
{
    int left = SHEET_STRIP_LEFT;
    for (int i = 0; i < sheet; ++i) {
        left += editor.Sheets[i].TabWidth + 1;
    }
    const QPoint at(left + editor.Sheets[sheet].TabWidth / 2, SHEET_TAB_Y);
    QTest::mouseMove(&editor, at);
    QTest::mouseClick(&editor, Qt::LeftButton, {}, at);
}

// Clicks every sheet tab of the map editors in view, with timer ticks between.
void touchEverySheet(MainWindow& window, WindowDriver& driver)
{
    for (TTab* editor : window.pages().mapEditors().editors()) {
        if (!editor->isVisible()) {
            continue;
        }
        for (int sheet = editor->SheetCount - 1; sheet >= 0; --sheet) {
            clickSheetTab(*editor, sheet);
            driver.tick();
        }
    }
}

// The sheets of the page in view first, then every page tab the tuner sees
// and the sheets on it.
void touchEveryPageAndSheet(MainWindow& window, WindowDriver& driver)
{
    touchEverySheet(window, driver);
    QTabBar& tabs = *window.PageControl1().tabBar();
    for (int page = 0; page < tabs.count(); ++page) {
        if (tabs.isTabVisible(page)) {
            clickPageTab(window, page);
            driver.tick();
            touchEverySheet(window, driver);
        }
    }
}

TEST_F(PlaybackOnTheUnit,
       SheetsTouchedDuringAndAfterAPlaybackLeaveTheSetTheUndoRingAndTheUnitAsTheyWere)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    WindowDriver driver(window, clock);
    connectAndRead(window, driver);
    const ParamImage before = window.paramState().image;
    const bool couldUndo = window.undoRing().canUndo();
    const bool couldRedo = window.undoRing().canRedo();
    const int writesBefore = unitWrites();

    // The recording's limiter lines and map differ from the tuner's set; it
    // was made on the Advance page and starts playing on this one.
    ParamImage recorded = before;
    SetFieldRaw(recorded, field::Limiter, 0, 112);
    SetFieldRaw(recorded, field::StartLimiter, 0, 40);
    recorded.Adrb(field::AdvCells.address) =
        static_cast<std::uint8_t>(recorded.Adrb(field::AdvCells.address) + 5);
    dialogs.openAnswers.push_back(recordingOf(recorded, PAGE_ADVANCE));

    playerButton(window, 2).click();
    ASSERT_TRUE(
        driver.tickUntil([&] { return window.recorder().state() == PLAYER_PLAYING_PAUSED; }, 20));
    EXPECT_EQ(window.paramState().image, recorded) << "the pages show the recording";
    touchEverySheet(window, driver);
    playerButton(window, 4).click();
    EXPECT_EQ(window.paramState().image, before);

    touchEveryPageAndSheet(window, driver);
    ASSERT_TRUE(driver.finishRequest());
    EXPECT_EQ(window.paramState().image, before);
    EXPECT_EQ(window.undoRing().canUndo(), couldUndo);
    EXPECT_EQ(window.undoRing().canRedo(), couldRedo);
    EXPECT_EQ(unitWrites(), writesBefore) << "nothing was programmed";
    EXPECT_EQ(unitImage(), before);
    const TTab& advance = *window.pages().advancePage().editor();
    EXPECT_EQ(advance.limiterRpm(), FieldRaw(before, field::Limiter) * 100);
    EXPECT_EQ(advance.startLimiterRpm(), FieldRaw(before, field::StartLimiter) * 100);
    EXPECT_EQ(advance.baseAdvance(), FieldRaw(before, field::BaseAdvance));
}

QString labelText(const MainWindow& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

QString rpmText(int rpm)
{
    return QStringLiteral("RPM = %1").arg(rpm);
}

// The unit goes away: its cable pulled (it answers nothing) or its adapter
// pulled (the port's line ends).
struct UnitLoss {
    const char* name;
    std::function<void(UnitOnPseudoTerminal&)> lose;
};

TEST_F(PlaybackOnTheUnit, ALostUnitLeavesNoValuesOnShowAsLive)
{
    const UnitLoss losses[] = {
        {"cable",
         [](UnitOnPseudoTerminal& u) {
             u.withUnit([](UnitSimulator& s) { s.faults.silent = true; });
         }},
        {"adapter", [](UnitOnPseudoTerminal& u) { u.stop(); }},
    };
    for (const UnitLoss& loss : losses) {
        SCOPED_TRACE(loss.name);
        MainWindow window(services());
        WindowDriver driver(window, clock);
        connectAndRead(window, driver);
        window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
        setUnitRpm(UNIT_RPM);
        const TTab& advance = *window.pages().advancePage().editor();
        ASSERT_TRUE(driver.tickUntil(
            [&] { return labelText(window, "LabelRpm") == rpmText(UNIT_RPM); }, 100));
        driver.tick();
        ASSERT_EQ(advance.liveRpm(), UNIT_RPM);

        loss.lose(*unit);
        ASSERT_TRUE(driver.tickUntil([&] { return window.link().connectedPort() == 0; }, 400));
        EXPECT_EQ(labelText(window, "LabelRpm"), QStringLiteral("RPM = ---"));
        EXPECT_EQ(labelText(window, "LabelNapeti"), QStringLiteral("U = --- [V]"));
        EXPECT_TRUE(labelText(window, "LabelMonSnimac1").endsWith(QStringLiteral("---")));
        EXPECT_EQ(advance.liveRpm(), 0) << "the live point goes";

        startUnit(); // a unit of its own for the next case
    }
}

TEST_F(PlaybackOnTheUnit, APlaybackShowsOnlyTheRecordingsValuesAndStopBringsTheUnitsBack)
{
    constexpr int RECORDED_RPM = 1234;
    FakeFileDialogs dialogs;
    MainWindow window(services());
    WindowDriver driver(window, clock);
    connectAndRead(window, driver);
    window.PageControl1().setCurrentIndex(PAGE_ADVANCE);
    setUnitRpm(UNIT_RPM);
    ASSERT_TRUE(
        driver.tickUntil([&] { return labelText(window, "LabelRpm") == rpmText(UNIT_RPM); }, 100));

    RecorderRig rig;
    rig.params.image = window.paramState().image;
    const std::filesystem::path file = workFolder() / "engine.ignlog";
    rig.recorder.StartRecord(file);
    rig.frame.bytes[2 * mon::MONW_RPM] = RECORDED_RPM & 0xFF;
    rig.frame.bytes[2 * mon::MONW_RPM + 1] = RECORDED_RPM >> 8;
    rig.recorder.LogMonitorFrame();
    rig.recorder.StopPlayRecord();
    dialogs.openAnswers.push_back(file.string());

    playerButton(window, 2).click();
    EXPECT_NE(labelText(window, "LabelRpm"), rpmText(UNIT_RPM)) << "not the unit's";
    const TTab& advance = *window.pages().advancePage().editor();
    const int pollsBefore = unit->withUnit([](UnitSimulator& u) { return u.counters().monitors; });
    // The editors take the live point on the tick after the frame came.
    bool frameShown = false;
    for (int i = 0; i < 40; ++i) {
        driver.tick();
        EXPECT_NE(labelText(window, "LabelRpm"), rpmText(UNIT_RPM)) << "tick " << i;
        EXPECT_NE(advance.liveRpm(), UNIT_RPM) << "tick " << i;
        if (frameShown) {
            EXPECT_EQ(advance.liveRpm(), RECORDED_RPM) << "tick " << i;
        }
        frameShown = labelText(window, "LabelRpm") == rpmText(RECORDED_RPM);
    }
    EXPECT_TRUE(frameShown);
    EXPECT_EQ(window.recorder().state(), PLAYER_PLAYING_PAUSED);
    EXPECT_GT(unit->withUnit([](UnitSimulator& u) { return u.counters().monitors; }), pollsBefore)
        << "the unit was polled meanwhile";

    playerButton(window, 4).click();
    EXPECT_EQ(labelText(window, "LabelRpm"), rpmText(UNIT_RPM)) << "the unit's values come back";
    driver.tick();
    EXPECT_EQ(advance.liveRpm(), UNIT_RPM);
}

// A recording made with the record button on a connected unit holds the
// unit's monitor frames, and played back it shows their values.
TEST_F(PlaybackOnTheUnit, ARecordingOnTheUnitHoldsItsMonitorFramesAndPlaysThem)
{
    constexpr int RECORDED_RPM = 2345;
    FakeFileDialogs dialogs;
    MainWindow window(services());
    WindowDriver driver(window, clock);
    connectAndRead(window, driver);
    setUnitRpm(RECORDED_RPM);
    const auto polls = [&] {
        return unit->withUnit([](UnitSimulator& u) { return u.counters().monitors; });
    };
    const std::string file = (workFolder() / "on the unit.ignlog").string();
    dialogs.saveAnswers.push_back(file);
    playerButton(window, 1).click();
    ASSERT_EQ(window.recorder().state(), PLAYER_RECORDING);
    const int pollsBefore = polls();
    ASSERT_TRUE(driver.tickUntil([&] { return polls() >= pollsBefore + 3; }, 100));
    playerButton(window, 4).click();

    const IgnLog log = RecordingIn(file);
    int frames = 0;
    for (int i = 0; i < log.recordCount(); ++i) {
        const IgnLogRecord record = RecordAt(log, i);
        if (record.type == LOG_MONITOR_FRAME) {
            ++frames;
            EXPECT_EQ(record.payload[2 * mon::MONW_RPM] | record.payload[2 * mon::MONW_RPM + 1]
                                                              << 8,
                      RECORDED_RPM);
        }
    }
    EXPECT_GT(frames, 0);

    setUnitRpm(UNIT_RPM);
    ASSERT_TRUE(
        driver.tickUntil([&] { return labelText(window, "LabelRpm") == rpmText(UNIT_RPM); }, 100));
    dialogs.openAnswers.push_back(file);
    playerButton(window, 2).click();
    // A playback keeps to the recording's own times, which the steady clock
    // measures: the ticks go on until the frame's time has come.
    const QDeadlineTimer failsafe(20000);
    while (labelText(window, "LabelRpm") != rpmText(RECORDED_RPM) && !failsafe.hasExpired()) {
        driver.tick();
    }
    EXPECT_EQ(labelText(window, "LabelRpm"), rpmText(RECORDED_RPM));
}

// Program during a playback asks about the bike the unit really holds
// against the set on show, whatever bike the recording's unit reported.
TEST_F(PlaybackOnTheUnit, ProgramDuringAPlaybackAsksAboutTheBikeTheUnitHolds)
{
    constexpr int UNIT_BIKE = 138;
    constexpr int OTHER_BIKE = 20;
    const struct {
        const char* recording;
        int shownBike;               // of the set the recording shows
        std::optional<int> unitBike; // the recording's unit reported
        bool asked;
    } cases[] = {
        {"of another bike", OTHER_BIKE, OTHER_BIKE, true},
        {"of this bike, made on another bike's unit", UNIT_BIKE, OTHER_BIKE, false},
        {"of this bike, without monitor frames", UNIT_BIKE, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recording);
        FakeFileDialogs dialogs;
        FakeMessageBoxes boxes;
        boxes.answers = {platform::MessageResult::Cancel};
        MainWindow window(services());
        WindowDriver driver(window, clock);
        SetFieldRaw(window.paramState().image, field::BikeCode, 0, UNIT_BIKE);
        connectAndRead(window, driver);
        ParamImage recorded = window.paramState().image;
        SetFieldRaw(recorded, field::BikeCode, 0, c.shownBike);
        playToTheEnd(window, driver, dialogs, recordingOf(recorded, PAGE_MISC, c.unitBike));
        const int writes = unitWrites();

        QTest::keyClick(&window, Qt::Key_F9);
        EXPECT_EQ(boxes.shown.size(), c.asked ? 1u : 0u);
        ASSERT_TRUE(driver.finishRequest());
        EXPECT_EQ(unitWrites() > writes, !c.asked) << "Cancel programs nothing";
        EXPECT_EQ(FieldRaw(unitImage(), field::BikeCode), UNIT_BIKE);
        playerButton(window, 4).click();
    }
}

// With a unit connected, what a Read or a Program during a playback left
// stays when the playback stops: the PC's set is the one the unit holds,
// and the comparison says so.
TEST_F(PlaybackOnTheUnit, AReadOrProgramDuringAPlaybackStaysAfterStop)
{
    const struct {
        const char* command;
        Qt::Key key;
        int unitLimiter; // after the command
    } cases[] = {
        {"Read", Qt::Key_F7, 100},
        {"Program", Qt::Key_F9, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        FakeFileDialogs dialogs;
        MainWindow window(services());
        WindowDriver driver(window, clock);
        SetFieldRaw(window.paramState().image, field::Limiter, 0, 110);
        connectAndRead(window, driver);
        // Another tool has changed the unit's limiter since the Read.
        unit->withUnit([](UnitSimulator& u) { u.image[field::Limiter.address] = 100; });
        ParamImage recorded = window.paramState().image;
        SetFieldRaw(recorded, field::Limiter, 0, 90);
        playToTheEnd(window, driver, dialogs,
                     recordingOf(recorded, PAGE_MISC, FieldRaw(recorded, field::BikeCode)));

        QTest::keyClick(&window, c.key);
        ASSERT_TRUE(driver.finishRequest());
        ASSERT_TRUE(driver.tickUntil([&] { return window.session().savingCountdown() == 0; }, 200));
        ASSERT_EQ(FieldRaw(unitImage(), field::Limiter), c.unitLimiter);
        playerButton(window, 4).click();
        EXPECT_EQ(window.paramState().image, unitImage()) << "the set the command left";
        EXPECT_TRUE(window.paramState().unitImage.valid);
        EXPECT_EQ(window.paramState().unitImage.image, unitImage());
        EXPECT_EQ(labelText(window, "LabelCongruence"),
                  QStringLiteral("Unit and PC settings are identical"));
    }
}

// While a recording plays the pages show its set, which Stop replaces:
// typing, a map step and Ctrl+Z change neither the set, the undo ring nor
// the unit, and Stop gives the keys back.
TEST_F(PlaybackOnTheUnit, APlaybackTakesNoEditsAndStopGivesThemBack)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    WindowDriver driver(window, clock);
    connectAndRead(window, driver);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const ParamImage before = window.paramState().image;
    ParamImage recorded = before;
    SetFieldRaw(recorded, field::Limiter, 0, 90);
    auto& limiter = *window.findChild<QSpinBox*>(QStringLiteral("EditLimiter"));
    TTab& advance = *window.pages().advancePage().editor();
    QAction& undo = *window.mainMenu().MenuZpet;
    // Every edit the tuner might try, each through the keys.
    const auto tryEdits = [&] {
        clickPageTab(window, PAGE_MISC);
        limiter.setFocus();
        limiter.selectAll();
        QTest::keyClicks(&limiter, QStringLiteral("7000"));
        QTest::keyClick(&limiter, Qt::Key_Return);
        clickPageTab(window, PAGE_ADVANCE);
        driver.tick();
        const TTab::TableGeometry table = advance.tableGeometry();
        QTest::mouseClick(&advance, Qt::LeftButton, {},
                          QPoint(static_cast<int>(table.CellLeft + table.CellWidth / 2),
                                 static_cast<int>(table.CellTop + table.CellHeight / 2)));
        QTest::keyClicks(&advance, QStringLiteral("+"));
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        for (int i = 0; i < 2 * COMMIT_DELAY_TICKS; ++i) {
            driver.tick();
        }
        ASSERT_TRUE(driver.finishRequest());
    };
    // One change before, so that there is something to undo.
    clickPageTab(window, PAGE_MISC);
    limiter.setFocus();
    limiter.selectAll();
    QTest::keyClicks(&limiter, QStringLiteral("8000"));
    QTest::keyClick(&limiter, Qt::Key_Return);
    ASSERT_TRUE(driver.finishRequest());
    const ParamImage changed = window.paramState().image;
    ASSERT_TRUE(undo.isEnabled());
    const int writesBefore = unitWrites();

    playToTheEnd(window, driver, dialogs, recordingOf(recorded, PAGE_MISC));
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(window.mainMenu().MenuZnovu->isEnabled());
    EXPECT_FALSE(limiter.isEnabled()) << "shown as taking no edits";
    EXPECT_FALSE(advance.isEnabled());
    tryEdits();
    EXPECT_EQ(window.paramState().image, recorded);
    EXPECT_EQ(unitWrites(), writesBefore);

    playerButton(window, 4).click();
    EXPECT_EQ(window.paramState().image, changed);
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_TRUE(limiter.isEnabled());
    tryEdits();
    EXPECT_NE(window.paramState().image, changed) << "the keys work again";
    EXPECT_GT(unitWrites(), writesBefore);
}

// A playback started before the unit answers: once it is connected, the
// unit's copy is the one read from it, also after Stop.
TEST_F(PlaybackOnTheUnit, AUnitConnectedDuringAPlaybackKeepsItsOwnCopyAfterStop)
{
    FakeFileDialogs dialogs;
    unit->withUnit([](UnitSimulator& u) { u.faults.silent = true; });
    MainWindow window(services());
    WindowDriver driver(window, clock);
    const ParamImage start = window.paramState().image;
    unit->withUnit([&](UnitSimulator& u) { std::ranges::copy(start.bytes, u.image.begin()); });
    ParamImage recorded = start;
    SetFieldRaw(recorded, field::Limiter, 0, 90);
    playToTheEnd(window, driver, dialogs,
                 recordingOf(recorded, PAGE_MISC, FieldRaw(recorded, field::BikeCode)));
    ASSERT_EQ(window.paramState().unitImage.image, recorded) << "offline, the recording's";

    unit->withUnit([](UnitSimulator& u) { u.faults.silent = false; });
    ASSERT_TRUE(driver.connect());
    EXPECT_EQ(window.paramState().unitImage.image, start);
    playerButton(window, 4).click();
    EXPECT_EQ(window.paramState().image, start);
    EXPECT_TRUE(window.paramState().unitImage.valid);
    EXPECT_EQ(window.paramState().unitImage.image, start);
    EXPECT_EQ(labelText(window, "LabelCongruence"),
              QStringLiteral("Unit and PC settings are identical"));
}

// The last view-state record of a recording's file.
ViewStatePayload lastViewState(const std::filesystem::path& file)
{
    const IgnLog log = RecordingIn(file);
    ViewStatePayload view{};
    for (int i = 0; i < log.recordCount(); ++i) {
        const IgnLogRecord record = RecordAt(log, i);
        if (record.type == LOG_VIEW_STATE) {
            std::ranges::copy(record.payload, view.begin());
        }
    }
    return view;
}

class PlaybackOfTheView : public WindowTest {};

TEST_F(PlaybackOfTheView, TheConnectionTextIsRecordedInCodePage1250)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    window.ChooseLanguage(LANGUAGE_CZECH);
    const std::filesystem::path ride = workFolder() / "czech.ignlog";
    dialogs.saveAnswers.push_back(ride.string());
    playerButton(window, 1).click();
    playerButton(window, 4).click();

    const IgnLog log = RecordingIn(ride);
    const IgnLogRecord connection = RecordAt(log, 0);
    ASSERT_EQ(connection.type, LOG_CONNECTION);
    // "nepřipojeno": ř is the one byte 0xF8 of the code page.
    const std::string expected = "nep\xF8ipojeno";
    const auto text = connection.payload.subspan(1);
    EXPECT_EQ(std::string(text.begin(), std::ranges::find(text, 0)), expected);
}

TEST_F(PlaybackOfTheView, ARecordingKeepsTheSheetOfEveryMapEditorAndAPlaybackShowsIt)
{
    FakeFileDialogs dialogs;
    MainWindow window(services());
    WindowDriver driver(window, clock);
    window.show();
    TTab& advance = *window.pages().advancePage().editor();
    clickPageTab(window, PAGE_ADVANCE);
    const std::filesystem::path ride = workFolder() / "sheets.ignlog";
    dialogs.saveAnswers.push_back(ride.string());

    playerButton(window, 1).click();
    driver.tick();
    clickSheetTab(advance, 1);
    driver.tick();
    clickPageTab(window, PAGE_MISC);
    driver.tick();
    playerButton(window, 4).click();

    // Every editor in list order, the hidden lambda curve among them.
    const ViewStatePayload view = lastViewState(ride);
    EXPECT_EQ(view[0], PAGE_MISC);
    const std::span<TTab* const> editors = window.pages().mapEditors().editors();
    std::vector<int> tags;
    std::vector<int> recordedTags;
    for (std::size_t e = 0; e < editors.size(); ++e) {
        tags.push_back(editors[e]->OwnerTag);
        recordedTags.push_back(view[4 + e]);
        EXPECT_EQ(view[44 + e], editors[e]->CurrentSheetIndex) << "owner " << tags.back();
    }
    EXPECT_EQ(recordedTags, tags);
    ASSERT_NE(window.pages().mapEditors().FindEditor(44), nullptr);
    EXPECT_TRUE(window.pages().mapEditors().FindEditor(44)->isHidden());
    EXPECT_EQ(advance.CurrentSheetIndex, 1);

    clickPageTab(window, PAGE_ADVANCE);
    clickSheetTab(advance, 0);
    driver.tick();
    ASSERT_EQ(advance.CurrentSheetIndex, 0);

    dialogs.openAnswers.push_back(ride.string());
    playerButton(window, 2).click();
    EXPECT_EQ(window.PageControl1().currentIndex(), PAGE_ADVANCE) << "as the recording began";
    EXPECT_EQ(advance.CurrentSheetIndex, 0);
    // The scroll bar to its end: the last view recorded.
    QScrollBar& position = *window.findChild<QScrollBar*>(QStringLiteral("ScrollBarPlay"));
    position.setFocus();
    QTest::keyClick(&position, Qt::Key_End);
    ASSERT_EQ(position.value(), position.maximum());
    EXPECT_EQ(window.PageControl1().currentIndex(), PAGE_MISC);
    EXPECT_EQ(advance.CurrentSheetIndex, 1) << "the recorded sheet is shown";
    playerButton(window, 4).click();
}

} // namespace
