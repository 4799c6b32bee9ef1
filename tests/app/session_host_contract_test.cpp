#include "app/bars/main_status_bar.h"
#include "app/languages/message_table.h"
#include "app/pages/page_dispatcher.h"
#include "common/message_ids.h"
#include "host_contract_fixture.h"
#include "link/device_session_host.h"
#include "link/session_bench.h"
#include "params/page_flags.h"
#include "params/param_codes.h"
#include "params/undo_ring.h"
#include "platform/port_share_channel.h"
#include "support/fake_message_boxes.h"
#include "support/recording_file.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What the gauge shows.
struct GaugeShown {
    int position = 0;
    bool visible = false;
    bool operator==(const GaugeShown&) const = default;
};

// Where a contract runs in service mode: the test switch is on before the
// window starts.
class SessionHostTest : public HostContractTest {
public:
    void useServiceMode()
    {
        std::ofstream(SettingsFiles::InitSettingsPaths().testSwitchFilePath()) << "TEST_ENABLE";
        serviceMode = true;
    }
    bool serviceMode = false;
};

// The fake host the device session's own tests run on.
struct FakeWindow {
    explicit FakeWindow(SessionHostTest& test) : fake(test.tickClock())
    {
        fake.service = test.serviceMode;
    }
    DeviceSessionHost& host() { return fake; }
    void play() { fake.playback = true; }
    void playRecordingOfAUnitHolding(const ParamImage& then, const ParamImage& now)
    {
        units = {then, now};
        play();
    }
    ParamImage unitCopy() const { return fake.unitConnections > 0 ? units.second : units.first; }
    std::string comLabel() const { return fake.comLabels.empty() ? "" : fake.comLabels.back(); }
    GaugeShown gauge() const { return {fake.gauge.position, fake.gauge.visible}; }
    std::vector<std::string> messagesShown() const { return fake.shownMessages; }
    bool newInstallation() const { return fake.newInstallation; }
    void editImage() {}
    bool changeRecorded() const { return fake.recordedChanges > 0; }
    void editShownValue() { loadsAtEdit = fake.pageLoads; }
    bool activePageShowsEdit() const { return fake.pageLoads > loadsAtEdit; }
    std::string livePanelRpm() const { return fake.lastView.rpm.caption; }
    bool connect() { return true; }
    void startRecording() { recordingFrom = fake.monitorUpdates; }
    int monitorFramesRecorded() const { return fake.monitorUpdates - recordingFrom; }
    void spoilTexts() { spoiltAt = {fake.connectionTextChanges, fake.languageApplications}; }
    bool connectionTextShown() const { return fake.connectionTextChanges > spoiltAt.first; }
    bool textsRewritten() const { return fake.languageApplications > spoiltAt.second; }
    // The Bike page shows the special bike's own controls for its image.
    void setSpecialBike(bool special) { specialBike = special; }
    bool specialBikeControlsShown() const { return fake.visibilityUpdates > 0 && specialBike; }
    std::vector<int> calibrationValuesHeard() const { return fake.calibrationPosts; }
    ParamImage pcSetAfterPlayback() const { return fake.pcSetsInUnit.back(); }

    RecordingSessionHost fake;
    std::pair<ParamImage, ParamImage> units;
    int loadsAtEdit = 0;
    std::pair<int, int> spoiltAt;
    bool specialBike = false;
    int recordingFrom = 0;
};

// The main window's own host, over its status row, pages, live panel,
// recorder, undo ring and settings, with the calibration tool's socket
// served so that its values can be heard.
struct RealWindow : DrivenWindow {
    explicit RealWindow(SessionHostTest& test)
        : DrivenWindow(test), calibrationTool([this](const platform::PortShareMessage& message) {
              heard.push_back(message.wParam);
          })
    {
        calibrationTool.listen(test.services().settingsFolder + platform::CALIBRATION_SOCKET_NAME);
    }
    DeviceSessionHost& host() { return window.sessionHost(); }
    std::string comLabel() const { return label("LabelCom").text().toStdString(); }
    GaugeShown gauge() const
    {
        const auto& bar = NamedChild<QProgressBar>(window, "CGaugeProgram");
        return {bar.value(), !bar.isHidden()};
    }
    std::vector<std::string> messagesShown() const
    {
        std::vector<std::string> texts;
        for (const FakeMessageBoxes::Shown& box : boxes.shown) {
            texts.push_back(box.text);
        }
        return texts;
    }
    bool newInstallation() const { return window.newInstallation(); }
    // A change to the image, as a read from the unit leaves it.
    void editImage() { ++window.paramState().image.bytes[RETARD_BYTE]; }
    bool changeRecorded() { return window.undoRing().canUndo(); }
    std::string livePanelRpm() const { return label("LabelRpm").text().toStdString(); }
    void startRecording() { window.recorder().StartRecord(recording()); }
    int monitorFramesRecorded()
    {
        window.recorder().StopPlayRecord();
        const IgnLog log = RecordingIn(recording());
        int frames = 0;
        for (int i = 0; i < log.recordCount(); ++i) {
            frames += RecordAt(log, i).type == LOG_MONITOR_FRAME ? 1 : 0;
        }
        return frames;
    }
    std::filesystem::path recording() const { return folder / "monitor.ignlog"; }
    QCheckBox& programAfterChange() const { return *window.toolBar().CheckBoxProgHned; }
    // Writes over the connection panel and a caption of the form.
    void spoilTexts()
    {
        window.StatusBar1().setPanelText(MainStatusBar::PANEL_CONNECTION, QStringLiteral("spoilt"));
        programAfterChange().setText(QStringLiteral("spoilt"));
    }
    bool connectionTextShown()
    {
        return window.StatusBar1().panelText(MainStatusBar::PANEL_CONNECTION) ==
               QString::fromStdString(window.recorderHost().connectionText());
    }
    bool textsRewritten() const { return programAfterChange().text() != "spoilt"; }
    // A special bike or a stock one in the image, the Bike page shown.
    void setSpecialBike(bool special)
    {
        window.pages().ShowPage(PAGE_BIKE);
        SetFieldRaw(window.paramState().image, field::BikeCode, 0, special ? BIKE_SPECIAL : 1);
    }
    bool specialBikeControlsShown() const { return !spinBox("EditSpecStartPerc").isHidden(); }
    std::vector<int> calibrationValuesHeard()
    {
        QDeadlineTimer deadline(2000);
        while (heard.empty() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return heard;
    }
    // A playback of a unit that held `then`, while the window holds `now`
    // as the unit's copy.
    void playRecordingOfAUnitHolding(const ParamImage& then, const ParamImage& now)
    {
        window.paramState().unitImage = {then, true};
        const std::filesystem::path file = record();
        window.paramState().unitImage = {now, true};
        play(file);
    }
    ParamImage unitCopy() const { return window.paramState().unitImage.image; }
    ParamImage pcSetAfterPlayback()
    {
        window.recorder().StopPlayRecord();
        return window.paramState().image;
    }

    FakeMessageBoxes boxes;
    platform::PortShareServer calibrationTool;
    std::vector<int> heard;
};

// What the device session relies on of any window: what it sets and shows
// is shown, a numbered message has its text in the language on show, a
// first read ends a new installation and is recorded, the pages, the live
// panel, the status bar and the texts follow when told, a monitor frame also
// goes into a running recording, a calibration value reaches the calibration
// tool, and playback and service mode are answered as they are.
template <class Window> class SessionHostContract : public SessionHostTest {
};

using Windows = ::testing::Types<FakeWindow, RealWindow>;
TYPED_TEST_SUITE(SessionHostContract, Windows);

TYPED_TEST(SessionHostContract, ShowsWhatTheSessionSetsAndTakesItsImage)
{
    TypeParam window(*this);
    DeviceSessionHost& host = window.host();

    host.setComLabel("COM3");
    EXPECT_EQ(window.comLabel(), "COM3");
    host.setProgressGauge({40, clRed, true});
    EXPECT_EQ(window.gauge(), (GaugeShown{40, true}));
    MessageTable english;
    english.Build(LANGUAGE_ENGLISH);
    EXPECT_EQ(host.messageText(MSG_ATTENTION), english.Message(MSG_ATTENTION));
    host.showMessage("Unit not found");
    EXPECT_EQ(window.messagesShown(), std::vector<std::string>{"Unit not found"});

    ASSERT_TRUE(window.newInstallation()) << "a first start";
    host.endNewInstallation();
    EXPECT_FALSE(window.newInstallation());
    window.editImage();
    host.recordParamChange();
    EXPECT_TRUE(window.changeRecorded());
    window.editShownValue();
    host.loadActivePage();
    EXPECT_TRUE(window.activePageShowsEdit());

    EXPECT_FALSE(host.playbackLive());
    EXPECT_FALSE(host.serviceMode());
}

TYPED_TEST(SessionHostContract, PassesTheNotificationsOnToTheirParts)
{
    TypeParam window(*this);
    DeviceSessionHost& host = window.host();

    MonitorView view;
    view.rpm.caption = "4321";
    host.monitorChanged(view);
    EXPECT_EQ(window.livePanelRpm(), "4321");

    window.spoilTexts();
    host.connectionTextChanged();
    EXPECT_TRUE(window.connectionTextShown());
    host.applyLanguage();
    EXPECT_TRUE(window.textsRewritten());

    for (const bool special : {true, false}) {
        window.setSpecialBike(special);
        host.updatePagesVisibility();
        EXPECT_EQ(window.specialBikeControlsShown(), special);
    }

    host.postCalibrationValue(321);
    EXPECT_EQ(window.calibrationValuesHeard(), std::vector<int>{321});
}

// A monitor frame from a connected unit feeds the live panel and a running
// recording alike.
TYPED_TEST(SessionHostContract, AMonitorChangeOnAConnectedUnitIsShownAndRecorded)
{
    TypeParam window(*this);
    DeviceSessionHost& host = window.host();
    ASSERT_TRUE(window.connect());

    window.startRecording();
    MonitorView view;
    view.rpm.caption = "4321";
    host.monitorChanged(view);
    EXPECT_EQ(window.livePanelRpm(), "4321");
    EXPECT_EQ(window.monitorFramesRecorded(), 1);
}

TYPED_TEST(SessionHostContract, DuringAPlaybackTheUnitsCopyAndTheSetInTheUnitStayTheUnits)
{
    TypeParam window(*this);
    DeviceSessionHost& host = window.host();
    ParamImage then;
    then.bytes.fill(0x11);
    ParamImage now;
    now.bytes.fill(0x22);

    window.playRecordingOfAUnitHolding(then, now);
    EXPECT_TRUE(host.playbackLive());
    ASSERT_EQ(window.unitCopy(), then) << "the recording's unit on show";
    host.unitConnected();
    EXPECT_EQ(window.unitCopy(), now);
    ParamImage set;
    set.bytes.fill(0x33);
    host.pcSetInUnit(set);
    EXPECT_EQ(window.pcSetAfterPlayback(), set);
}

TYPED_TEST(SessionHostContract, ServiceModeComesFromTheTestSwitch)
{
    this->useServiceMode();
    TypeParam window(*this);

    EXPECT_TRUE(window.host().serviceMode());
}

} // namespace
