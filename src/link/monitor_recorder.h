#pragma once

#include "common/recorder_clock.h"
#include "link/ignlog_file.h"
#include "link/ignlog_writer.h"
#include "link/monitor_frame.h"
#include "link/recorder_host.h"
#include "params/param_state.h"
#include "params/undo_compare.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// PlayerState values.
constexpr int PLAYER_IDLE = 0;
constexpr int PLAYER_RECORDING = 1;
constexpr int PLAYER_PLAYING = 2;
constexpr int PLAYER_RECORDING_PAUSED = 5;
constexpr int PLAYER_PLAYING_PAUSED = 6; // also when a playback has reached its end

// The least time between two recorded monitor frames: a frame a second
// keeps a two-hour session within the file's limits.
constexpr std::int64_t MONITOR_RECORD_INTERVAL_MS = 1000;

// What the player panel shows (UpdatePlayerControls), one member per control.
struct PlayerControls {
    bool recordEnabled = true;  // SpeedButtonPlay1
    bool playEnabled = true;    // SpeedButtonPlay2
    bool pauseEnabled = false;  // SpeedButtonPlay3
    bool stopEnabled = false;   // SpeedButtonPlay4
    bool scrollVisible = false; // ScrollBarPlay
    int scrollMaximum = 0;
    int scrollPosition = 0;
    bool labelsVisible = false; // LabelPlayPos, LabelPlayFile
    std::string positionText;
    std::string fileText;
};

// The view state as a record stores it: the active page and, for each map
// editor in MapEditors order, the low bytes of its owner tag and sheet.
using ViewStatePayload = std::array<std::uint8_t, LOG_VIEW_STATE_LENGTH - LOG_RECORD_HEAD>;

// Records a session into an .ignlog file (the connection, every change of the
// PC and unit images, the monitor frames and the page and sheet in view) and
// plays such a file back into the same places, in real time or by position;
// only the copy of a connected unit's image stays the unit's own. GUI thread
// only.
class MonitorRecorder {
public:
    MonitorRecorder(ParamState& params, MonitorFrame& frame, RecorderHost& host,
                    UnitComparisonHost& statusHost, const RecorderClock& clock);

    // InitPlayer: idle, nothing loaded.
    void InitPlayer();

    // Record button. Idle: creates `file` and starts a recording with its
    // initial records; a recording pause: resumes (the pause is not counted).
    void StartRecord(const std::filesystem::path& file);
    // Play button. Idle: opens `file` and replays its initial records; paused
    // at the end: starts again from the initial records; paused elsewhere:
    // goes on where it stopped (the pause is not counted).
    void StartPlay(const std::filesystem::path& file);
    // Pause button: a recording or a playback holds.
    void Pause();
    // StopPlayRecord (Stop button, closing the window): a recording is
    // written and closed; a playback gives back the PC's set as it was
    // before it started, or as a Read or a Program during it left it, and
    // the unit's copy that it replaced.
    void StopPlayRecord();
    // PlayPosChange: the scroll bar moved to `position` while playing or
    // paused. 0 replays every initial record, p only record initial + p - 1.
    void PlayPosChange(int position);
    // One playback step, every timer tick while playing: replays the records
    // whose time has come.
    void PlayTick();
    // A Read or a Program during a playback has left the unit holding `set`:
    // Stop gives it back rather than the PC's set of before the playback.
    void KeepPcSet(const ParamImage& set);
    // A unit has connected: a unit image that the playback put in place of
    // the unit's copy goes, so that the copy comes from the unit alone.
    void UnitConnected();

    // Add a record while recording; nothing otherwise.
    void LogConnectionInfo();
    void LogParamImage(int which); // 0 PC image, 1 unit image (only when valid)
    void LogViewState();           // only when the view differs from the last one logged
    // The monitor frame, after each update while a unit is connected; at most
    // one per MONITOR_RECORD_INTERVAL_MS.
    void LogMonitorFrame();

    int state() const { return state_; }
    // A playback runs or is paused: the monitor counts as live.
    bool playbackLive() const
    {
        return state_ == PLAYER_PLAYING || state_ == PLAYER_PLAYING_PAUSED;
    }
    bool needsFileToRecord() const { return state_ == PLAYER_IDLE; }
    bool needsFileToPlay() const { return state_ == PLAYER_IDLE; }
    PlayerControls controls() const;

    // The recording in memory (for tests and the benchmark).
    const IgnLog& log() const { return log_; }
    int position() const { return position_; }

private:
    std::int64_t now() const { return clock_.steadyMs(); }
    bool appendLogRecord(int type, std::span<const std::uint8_t> payload);
    void stopPlayback();
    void giveBackUnitImage();
    bool openPlayback(const std::filesystem::path& file);
    void restartPlayback();
    void replayLogRecord(int index);
    void replayViewState(std::span<const std::uint8_t> payload);
    ViewStatePayload currentViewState() const;
    int playbackPositions() const;
    std::int64_t recordTime(int index) const;
    void changed();

    ParamState& params_;
    MonitorFrame& frame_;
    RecorderHost& host_;
    UnitComparisonHost& statusHost_;
    const RecorderClock& clock_;

    int state_ = PLAYER_IDLE;
    std::filesystem::path file_;
    IgnLog log_;
    IgnLogWriter writer_;
    // Recording: records so far; playback: records replayed after the initial ones.
    int position_ = 0;
    std::optional<ViewStatePayload> lastViewState_;
    std::optional<std::int64_t> lastFrameMs_;
    std::int64_t startClock_ = 0; // recording start, steady ms
    std::int64_t playClock_ = 0;  // the last replay step
    std::int64_t pauseClock_ = 0;
    std::int64_t diskFlushClock_ = 0; // the recording's file last put on the disk
    // Shown time of the last replayed record: seconds since 1970 and ms.
    std::int64_t shownSeconds_ = 0;
    int shownMs_ = 0;
    // The PC's set given back at the end of the playback.
    ParamImage imageAtStop_;
    // The unit's copy that a replayed unit image took the place of; given
    // back at the end of the playback or when a unit connects.
    std::optional<UnitImage> replacedUnitImage_;
};
