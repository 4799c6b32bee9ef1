#pragma once

#include "common/tick_clock.h"
#include "link/ccomcom.h"
#include "link/device_session_host.h"
#include "link/identity_texts.h"
#include "link/monitor_frame.h"
#include "link/monitor_poll.h"
#include "link/monitor_values.h"
#include "link/monitor_view.h"
#include "link/session_codes.h"
#include "params/param_state.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the connection panel tells of the unit.
constexpr int UNIT_NOT_CONNECTED = 0;
constexpr int UNIT_VERSION_MISMATCH = 1; // the unit version text names the mismatch
constexpr int UNIT_CONNECTED = 2;

// The device session: once per timer tick it searches while no unit is
// connected, identifies a unit that connects and reads its image, carries out
// one request at a time (read, verify, program, reset) and otherwise polls
// the monitor frame about every seven ticks. Each step of a request is one
// job of the link; the session starts it and takes its outcome on a later
// tick, so no tick ever waits for the line. GUI thread only.
class DeviceSession {
public:
    // Consecutive failed jobs after which a request gives up, or a monitor
    // poll closes the connection.
    static constexpr int FAILURE_LIMIT = 3;
    // Ticks between monitor polls while idle.
    static constexpr std::uint32_t POLL_TICKS = 7;
    // The storing time the saving gauge runs against, ms.
    static constexpr int SAVING_FULL_MS = 2100;

    DeviceSession(CCOMCOM& link, ParamState& params, DeviceSessionHost& host,
                  UnitComparisonHost& statusHost, const TickClock& clock = programClock());

    // DeviceSessionStep: once per timer tick. A call made while a step runs
    // (from a message box's own event loop) returns at once.
    void DeviceSessionStep();

    // Posts a request code (SESSION_READ ...); the session takes the
    // requests in turn, each when it is idle. A request belongs to the unit
    // connected when it is posted: with none connected it is ignored, and
    // the requests still waiting end with the connection (a lost port, a
    // closed or lent one, a refused version). Changed bytes are not
    // programmed into a unit whose version was refused. A programming or a
    // reset that lends the port, waiting, is never replaced: a later request
    // waits behind it, and a later programming that a waiting one of the
    // same kind carries anyway adds nothing. Any other request not yet taken
    // is replaced by a later one. Other codes are ignored.
    void PostRequest(int request);

    // Lends the connected port to the sibling tool: the link stops and the
    // port is closed until RetakePortFromBootloader.
    void ReleasePortForBootloader();
    void RetakePortFromBootloader();
    // Ends the connection; the search starts again.
    void CloseDeviceConnection();
    // The port-sharing message of the sibling tool: lend the connected port,
    // reset the unit and lend it, or take the lent port back.
    void HandlePortShareMessage(int port, std::uint32_t code);

    // UpdateMonitor: the live values from the monitor frame (cleared while
    // offline), the calibration report and the monitor labels.
    void UpdateMonitor();
    // The monitor labels as they stand.
    MonitorView monitorView() const;
    // A unit is connected, or a playback runs or is paused.
    bool monitorLive() const;

    int sessionState() const { return state_; }
    // The request the session takes next, 0 none.
    int pendingRequest() const { return requests_.empty() ? 0 : requests_.front(); }
    int releasedPort() const { return releasedPort_; }

    int connectionState() const { return connectionState_; }
    const std::string& unitVersionText() const { return unitVersionText_; }
    const IdentBlock& identBlock() const { return identBlock_; }
    const IdentityTexts& identityTexts() const { return identityTexts_; }

    // The frame on show. The player fills it and calls UpdateMonitor; the
    // unit's frames reach it only while no playback runs.
    MonitorFrame& monitorFrame() { return frame_; }
    const MonitorFrame& monitorFrame() const { return frame_; }
    const MonitorLiveValues& liveValues() const { return live_; }
    // The Test page's commands for the next monitor request.
    TestCommandBits& testCommandBits() { return testCommandBits_; }
    // ms the unit still needs to store a programming.
    int savingCountdown() const { return savingCountdown_; }

private:
    using Block = std::array<std::uint8_t, RS_LEN_EXE>;

    // A unit is connected and the session works with it.
    bool unitConnected() const;

    // What the COM label shows while no unit is connected: the text is made
    // of these alone, so it is built again only when one of them changed.
    struct SearchLabel {
        bool linkEnabled = false;
        int releasedPort = 0;
        int portSetting = 0;
        std::array<int, CCOMSEARCH::SLOT_COUNT> searchedPorts{};
        int language = 0;
        bool operator==(const SearchLabel&) const = default;
    };

    void step();
    SearchLabel searchLabel() const;
    static std::string searchText(const SearchLabel& label);
    void showJobProgress();
    // False when the step ends here.
    bool takeFailure();
    void takeResult();
    void takeMonitorFrame();
    // The mismatch message with our and the unit's version.
    std::string versionMismatchText(int major, int minor) const;
    void dispatch();
    void startJob();
    void startJobOf(int job, int first, int end, int flags);
    void startWrite();
    void startReadBack();
    void startReset();
    void showSaving();

    void compareIdentity();
    void compareQuarter();
    void compareRead();
    void compareVerify();
    void compareReadBack();

    // Result texts of status slot 2 and the progress gauge.
    void showResult(const char* text, TColor background);
    void showGauge(int position);
    void startGauge();
    void failGauge();
    void showNoConnection();
    // The request gave up: its error text, a red gauge, idle.
    void fail(const char* text);

    std::span<const std::uint8_t> rx(int first, int end) const;

    CCOMCOM& link_;
    ParamState& params_;
    DeviceSessionHost& host_;
    UnitComparisonHost& statusHost_;
    const TickClock& clock_;

    int state_ = SESSION_NOT_CONNECTED;
    std::vector<int> requests_; // not yet taken, oldest first
    int failures_ = 0;
    int attempts_ = 0; // starts of the current request's read or write
    int rangeFirst_ = 0;
    int rangeEnd_ = 0;
    Block reference_{};           // the first of two reads
    bool programDone_ = false;    // a programming is verified and being stored
    bool programAll_ = false;     // the programming writes every byte (ProgramAll)
    bool versionRefused_ = false; // the unit connected reports another version
    int releasedPort_ = -1;
    std::optional<SearchLabel> searchLabelShown_; // none while the label shows a connection
    std::uint32_t lastPollTick_ = 0;
    bool firstStep_ = true;
    bool inStep_ = false;
    std::optional<std::string> message_; // shown when the step has ended

    // The programming in flight: what was written, where, and what the unit
    // image is known to be once the unit has stored it.
    ParamImage written_;
    std::bitset<RS_LEN_EXE> writeMarks_;
    std::bitset<RS_LEN_EXE> transferred_;
    bool unitKnownBeforeWrite_ = false;
    bool unitKnownAfterSaving_ = false;

    int connectionState_ = UNIT_NOT_CONNECTED;
    std::string unitVersionText_;
    IdentBlock identBlock_{};
    IdentityTexts identityTexts_;

    MonitorFrame frame_;
    MonitorFrame unitFrame_;      // the unit's last frame, cleared while none is connected
    bool unitFrameTaken_ = false; // unitFrame_ holds a reply of the unit connected now
    MonitorLiveValues live_;
    TestCommandBits testCommandBits_{};
    int savingCountdown_ = 0;
    bool secondPickupSignal_ = false;
};
