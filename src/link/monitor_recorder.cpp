/*
 * Collects session events in an in-memory log that is mirrored to a file, and feeds the records of
 * such a log back into the shared parameters, the monitor frame and the host's pages. One state
 * value decides which calls act: records are added only while recording, and moves through the log
 * work only during a playback. Both directions share the log, the position and the clocks, so one
 * must be stopped before the other starts. A playback saves the PC image, and the unit copy once a
 * recorded one replaces it, and stopping puts them back.
 */
#include "link/monitor_recorder.h"

#include "common/cp1250.h"
#include "common/language_text.h"
#include "common/message_boxes.h"
#include "common/status_slots.h"
#include "link/printf_text.h"
#include "params/param_validation.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* CANNOT_CREATE_TEXT =
    "###Cannot create the file %s##Die Datei %s kann nicht angelegt werden"
    "##Soubor %s nelze vytvořit";
constexpr const char* CANNOT_OPEN_TEXT =
    "###Cannot open the file %s##Die Datei %s kann nicht geöffnet werden"
    "##Soubor %s nelze otevřít";
constexpr const char* DAMAGED_TEXT =
    "###The file %s is damaged or incomplete and cannot be played"
    "##Die Datei %s ist beschädigt oder unvollständig und kann nicht abgespielt werden"
    "##Soubor %s je poškozený nebo neúplný a nelze jej přehrát";
constexpr const char* CANNOT_WRITE_TEXT =
    "###The recording could not be written completely to %s"
    "##Die Aufzeichnung konnte nicht vollständig in %s geschrieben werden"
    "##Záznam se nepodařilo úplně zapsat do %s";
constexpr const char* RECORDING_FULL_TEXT =
    "###Recording full: saved and stopped##Aufzeichnung voll: gespeichert und beendet"
    "##Záznam je plný: uložen a ukončen";
constexpr int RECORDING_FULL_SHOWN_MS = 10000;
// How often a recording's file is put on the disk: a power cut loses no more.
constexpr std::int64_t DISK_FLUSH_INTERVAL_MS = 10000;
constexpr int RECORDING_FULL_PRIORITY = 10;

// Where the view-state payload keeps the page, the owner tags and the sheets.
constexpr std::size_t VIEW_PAGE = 0;
constexpr std::size_t VIEW_OWNER_TAGS = 4;
constexpr std::size_t VIEW_SHEETS = 44;
// Tags fill bytes 4..43 and sheets 44..83, so a larger count would run the tags into the sheets.
constexpr int VIEW_EDITORS = 40;

// The largest file a recording can be; bytes beyond it are never read.
constexpr std::size_t MAX_FILE_SIZE = IGNLOG_MAX_HEADER_LENGTH + IGNLOG_MAX_DATA;

// A message of the current language with the file name in place of "%s"
// (not a printf format: the name may hold any character).
std::string withFile(const char* text, const std::filesystem::path& file)
{
    std::string message = SelectLanguageText(text);
    // Searched after the language is chosen: the full text holds one "%s" per language, and only
    // the first one found is replaced.
    const std::size_t at = message.find("%s");
    if (at != std::string::npos) {
        message.replace(at, 2, file.string());
    }
    return message;
}

// Keeps bits 0..7, so 256 becomes 0 and -1 becomes 255. Recording and replay cut values the same
// way, which keeps their comparisons consistent.
std::uint8_t lowByte(int value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

// The first bytes of a regular file, up to `limit`; nullopt when it cannot
// be opened or read.
std::optional<std::vector<std::uint8_t>> readFileStart(const std::filesystem::path& file,
                                                       std::size_t limit)
{
    // Non-blocking, so that a pipe chosen by mistake cannot hang the window.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::vector<std::uint8_t>> bytes;
    // The type is checked on the open descriptor, so it is the very file that gets read. A pipe,
    // device or directory leaves `bytes` without a value and counts as unreadable.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // An empty regular file gives an empty vector, not nullopt, and is left for the parser to
        // judge.
        bytes.emplace(std::min(static_cast<std::size_t>(info.st_size), limit));
        std::size_t done = 0;
        while (done < bytes->size()) {
            const ssize_t got = ::read(fd, bytes->data() + done, bytes->size() - done);
            // A signal can interrupt the read before any byte arrives; nothing was consumed, so
            // the same range is asked for again.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                bytes.reset();
                break;
            }
            if (got == 0) {
                bytes->resize(done); // the file shrank meanwhile
                break;
            }
            // A read may deliver less than asked, so the next one continues behind the bytes
            // already there.
            done += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    return bytes;
}

// Local time down to hundredths: 578 ms ends the text in ".57", cut and not rounded. The result is
// empty when the seconds cannot be converted.
std::string timeText(std::int64_t seconds, int milliseconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr) {
        return {};
    }
    return PrintfText("%04i_%02i_%02i %02i:%02i:%02i.%02i", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, milliseconds / 10);
}

} // namespace

MonitorRecorder::MonitorRecorder(ParamState& params, MonitorFrame& frame, RecorderHost& host,
                                 UnitComparisonHost& statusHost, const RecorderClock& clock)
    : params_(params), frame_(frame), host_(host), statusHost_(statusHost), clock_(clock)
{
}

// Calls close, not finish, on the writer and gives back no image that a playback replaced;
// StopPlayRecord is the orderly end of a session.
void MonitorRecorder::InitPlayer()
{
    state_ = PLAYER_IDLE;
    log_ = {};
    writer_.close();
    shownSeconds_ = 0;
    shownMs_ = 0;
    changed();
}

void MonitorRecorder::changed()
{
    host_.playerChanged();
}

// ---------------------------------------------------------------- recording

void MonitorRecorder::StartRecord(const std::filesystem::path& file)
{
    if (state_ == PLAYER_RECORDING_PAUSED) {
        // Moving the start by the length of the pause keeps record times continuous. Started at
        // 1000, paused at 5000 and resumed at 9000, the start becomes 5000 and the next record is
        // stamped 4000 ms.
        startClock_ += now() - pauseClock_;
        state_ = PLAYER_RECORDING;
        changed();
        return;
    }
    // While a recording runs or a playback is live the call has no effect; that session has to be
    // stopped first.
    if (state_ != PLAYER_IDLE) {
        return;
    }
    log_ = {};
    log_.header.startTime = clock_.unixSeconds();
    log_.header.monitors = host_.screens();
    log_.header.versionText = Utf8ToCp1250(host_.versionText());
    if (!writer_.create(file, log_)) {
        ErrorMessageBox(withFile(CANNOT_CREATE_TEXT, file));
        // The state is still idle here and only the log has been touched, so clearing it undoes
        // the attempt.
        log_ = {};
        return;
    }
    file_ = file;
    position_ = 0;
    shownSeconds_ = 0;
    shownMs_ = 0;
    // An empty view differs from any real one and an empty frame time skips the interval test, so
    // the first view and frame are logged whatever the previous recording ended with.
    lastViewState_.reset();
    lastFrameMs_.reset();
    startClock_ = now();
    diskFlushClock_ = startClock_;
    // Has to precede the log calls below, which append only in this state.
    state_ = PLAYER_RECORDING;
    LogConnectionInfo();
    LogParamImage(0);
    LogParamImage(1);
    LogViewState();
    // Counted after the appends because the number varies: four records, or three when no valid
    // unit image exists. Playback treats them together as position 0.
    log_.header.initialRecords = log_.recordCount();
    // The appends synced the log before the initial count was set, so it is synced once more with
    // the finished header.
    writer_.sync(log_);
    changed();
}

// Returns true only when the record is in the log. False means either that no recording runs or
// that this record found it full; in the second case the recording has been stopped and log_ is
// already cleared.
bool MonitorRecorder::appendLogRecord(int type, std::span<const std::uint8_t> payload)
{
    if (state_ != PLAYER_RECORDING) {
        return false;
    }
    // A record that would pass a limit of the format ends the recording, which
    // keeps everything up to here.
    if (log_.recordCount() + 1 > IGNLOG_MAX_RECORDS ||
        log_.data.size() + LOG_RECORD_HEAD + payload.size() > IGNLOG_MAX_DATA) {
        StopPlayRecord();
        statusHost_.showStatusText(StatusSlots::SLOT_RESULT, RECORDING_FULL_TEXT,
                                   RECORDING_FULL_SHOWN_MS, clBlack, clYellow,
                                   RECORDING_FULL_PRIORITY);
        return false;
    }
    // The time stamp counts recording time without pauses; 32 bits of milliseconds last about 49
    // days.
    AppendRecord(log_, type, static_cast<std::uint32_t>(now() - startClock_), payload);
    writer_.sync(log_);
    // Tested only when a record arrives, so the flush comes with the first record at least ten
    // seconds after the last flush.
    if (now() - diskFlushClock_ >= DISK_FLUSH_INTERVAL_MS) {
        writer_.flushToDisk();
        diskFlushClock_ = now();
    }
    position_ = log_.recordCount();
    changed();
    return true;
}

void MonitorRecorder::LogConnectionInfo()
{
    std::array<std::uint8_t, LOG_CONNECTION_LENGTH - LOG_RECORD_HEAD> payload{};
    payload[0] = lowByte(host_.connectedPort());
    // Converted before it is measured, since the length limit counts stored bytes and a letter may
    // take more of them in UTF-8. Longer text is cut; shorter text leaves zeros behind it.
    const std::string text = Utf8ToCp1250(host_.connectionText());
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), LOG_CONNECTION_TEXT_MAX),
                payload.begin() + 1);
    appendLogRecord(LOG_CONNECTION, payload);
}

void MonitorRecorder::LogParamImage(int which)
{
    if (which == 0) {
        appendLogRecord(LOG_PC_IMAGE, params_.image.bytes);
    } else if (params_.unitImage.valid) {
        appendLogRecord(LOG_UNIT_IMAGE, params_.unitImage.image.bytes);
    }
}

ViewStatePayload MonitorRecorder::currentViewState() const
{
    ViewStatePayload view{};
    view[VIEW_PAGE] = lowByte(host_.activePageIndex());
    // Editors past the fortieth are not stored. Entry e of both tables describes the same editor,
    // and entries without an editor stay zero.
    const int editors = std::min(host_.mapEditorCount(), VIEW_EDITORS);
    for (int e = 0; e < editors; ++e) {
        const auto entry = static_cast<std::size_t>(e);
        view[VIEW_OWNER_TAGS + entry] = lowByte(host_.mapEditorOwnerTag(e));
        view[VIEW_SHEETS + entry] = lowByte(host_.mapEditorSheet(e));
    }
    return view;
}

void MonitorRecorder::LogViewState()
{
    if (state_ != PLAYER_RECORDING) {
        return;
    }
    // The first view of a recording is always logged, even one of all zeros.
    const ViewStatePayload view = currentViewState();
    if (lastViewState_ == view) {
        return;
    }
    if (appendLogRecord(LOG_VIEW_STATE, view)) {
        lastViewState_ = view;
    }
}

void MonitorRecorder::LogMonitorFrame()
{
    // Offline the frame is cleared, not news from the unit.
    if (state_ != PLAYER_RECORDING || host_.connectedPort() == 0 ||
        (lastFrameMs_ && now() - *lastFrameMs_ < MONITOR_RECORD_INTERVAL_MS)) {
        return;
    }
    const std::span<const std::uint8_t> bytes(frame_.bytes);
    if (appendLogRecord(LOG_MONITOR_FRAME,
                        bytes.first(LOG_MONITOR_FRAME_LENGTH - LOG_RECORD_HEAD))) {
        // Set only after a stored frame, so skipped ones do not push the interval on: with an
        // update every 300 ms, frames are stored at about 0, 1200 and 2400 ms.
        lastFrameMs_ = now();
    }
}

void MonitorRecorder::Pause()
{
    if (state_ == PLAYER_RECORDING) {
        state_ = PLAYER_RECORDING_PAUSED;
    } else if (state_ == PLAYER_PLAYING) {
        state_ = PLAYER_PLAYING_PAUSED;
    } else {
        return;
    }
    // One clock serves both kinds of pause; StartRecord and StartPlay each shift their own clock
    // by the time passed since this moment.
    pauseClock_ = now();
    changed();
}

void MonitorRecorder::StopPlayRecord()
{
    if (state_ == PLAYER_RECORDING || state_ == PLAYER_RECORDING_PAUSED) {
        // Idle before the file is finished, so a log call arriving while the error box is open
        // appends nothing.
        state_ = PLAYER_IDLE;
        if (!writer_.finish(log_)) {
            ErrorMessageBox(withFile(CANNOT_WRITE_TEXT, file_));
        }
    } else if (playbackLive()) {
        stopPlayback();
    }
    state_ = PLAYER_IDLE;
    // Cleared only now, because finish still needs the records.
    log_ = {};
    changed();
}

// ----------------------------------------------------------------- playback

void MonitorRecorder::stopPlayback()
{
    // Set first, so the host calls below already find playbackLive() false.
    state_ = PLAYER_IDLE;
    // Both images must be back before the pages are loaded and the comparison runs, as these show
    // what the parameters then hold.
    params_.image = imageAtStop_;
    giveBackUnitImage();
    frame_.clear();
    host_.loadAllPages();
    CompareUnitAndPc(params_, statusHost_);
    host_.updateMonitor();
}

void MonitorRecorder::giveBackUnitImage()
{
    if (replacedUnitImage_) {
        params_.unitImage = *replacedUnitImage_;
        // Emptied so that a later Stop cannot put this old copy over one read from the unit in the
        // meantime.
        replacedUnitImage_.reset();
    }
}

// Changes only what Stop will give back, not the image on show. Outside a playback nothing is
// waiting to be given back, so the call is ignored.
void MonitorRecorder::KeepPcSet(const ParamImage& set)
{
    if (playbackLive()) {
        imageAtStop_ = set;
    }
}

void MonitorRecorder::UnitConnected()
{
    if (replacedUnitImage_) {
        giveBackUnitImage();
        CompareUnitAndPc(params_, statusHost_);
    }
}

bool MonitorRecorder::openPlayback(const std::filesystem::path& file)
{
    const std::optional<std::vector<std::uint8_t>> bytes = readFileStart(file, MAX_FILE_SIZE);
    if (!bytes) {
        ErrorMessageBox(withFile(CANNOT_OPEN_TEXT, file));
        return false;
    }
    // log_ is replaced only after a parse without problems; a refused file leaves the player as it
    // was.
    IgnLogParse parse = ParseIgnLog(*bytes);
    if (parse.problem == IgnLogProblem::OtherKey) {
        ErrorMessageBox(PrintfText("RS keys are not equal (%i!=%i)", parse.key, IGNLOG_KEY));
        return false;
    }
    if (parse.problem != IgnLogProblem::None) {
        ErrorMessageBox(withFile(DAMAGED_TEXT, file));
        return false;
    }
    log_ = std::move(parse.log);
    return true;
}

void MonitorRecorder::StartPlay(const std::filesystem::path& file)
{
    if (state_ == PLAYER_PLAYING_PAUSED) {
        // With 10 records, 4 of them initial, position 6 means that record 9 was the last one
        // replayed, and 4 + 6 >= 10 starts over.
        if (log_.header.initialRecords + position_ >= log_.recordCount()) {
            restartPlayback();
        } else {
            playClock_ += now() - pauseClock_;
        }
        state_ = PLAYER_PLAYING;
        changed();
        return;
    }
    if (state_ != PLAYER_IDLE || !openPlayback(file)) {
        return;
    }
    file_ = file;
    // Saved before the initial records are replayed, since their PC image overwrites this one.
    imageAtStop_ = params_.image;
    // Playing before the first replay, so that replayed frames count as live.
    state_ = PLAYER_PLAYING;
    // The unit's last values are not the recording's.
    frame_.clear();
    host_.updateMonitor();
    restartPlayback();
    changed();
}

void MonitorRecorder::restartPlayback()
{
    shownSeconds_ = 0;
    shownMs_ = 0;
    startClock_ = now();
    PlayPosChange(0);
}

void MonitorRecorder::PlayPosChange(int position)
{
    if (!playbackLive()) {
        return;
    }
    position_ = std::clamp(position, 0, playbackPositions() - 1);
    const int initial = log_.header.initialRecords;
    if (position_ == 0) {
        for (int i = 0; i < initial; ++i) {
            replayLogRecord(i);
        }
    } else {
        // Records jumped over are not applied, so whatever this one does not carry stays as the
        // last replay left it.
        replayLogRecord(initial + position_ - 1);
    }
    // Timing goes on from the new place, so a playback never races to catch
    // up, and a pause restarts from here.
    playClock_ = now();
    pauseClock_ = playClock_;
    changed();
}

void MonitorRecorder::PlayTick()
{
    if (state_ != PLAYER_PLAYING) {
        return;
    }
    const std::int64_t elapsed = now() - playClock_;
    const int initial = log_.header.initialRecords;
    const int last = initial + position_ - 1;
    // With no initial records, position 0 has no record before it: `last` is -1 and the base is
    // time 0.
    const std::int64_t base = last >= 0 ? recordTime(last) : 0;
    int next = last;
    // Compares the time since the last step with the distance between record times. With a base of
    // 3000 and 1300 ms elapsed, records at 4000 and 4200 are due and one at 4500 is not; the step
    // clock then moves by 1200, leaving 100 ms for the next tick.
    while (next + 1 < log_.recordCount() && recordTime(next + 1) - base <= elapsed) {
        ++next;
    }
    if (next != last) {
        // All due records are replayed in order, not just the newest, because records of different
        // types carry different data.
        for (int i = last + 1; i <= next; ++i) {
            replayLogRecord(i);
        }
        position_ = next - initial + 1;
        // Keep to the recording's schedule: the part of a tick that passed
        // beyond the record's time counts toward the next one.
        playClock_ += recordTime(next) - base;
    }
    // The end is a pause and not a stop, so the recorded images stay on show and the scroll bar
    // still works.
    if (next >= log_.recordCount() - 1) {
        state_ = PLAYER_PLAYING_PAUSED;
        pauseClock_ = now();
    }
    changed();
}

// One position for the initial records together and one for each later record: 10 records with 4
// initial ones give 7 positions, 0..6.
int MonitorRecorder::playbackPositions() const
{
    return log_.recordCount() - log_.header.initialRecords + 1;
}

std::int64_t MonitorRecorder::recordTime(int index) const
{
    return RecordAt(log_, index).timeMs;
}

void MonitorRecorder::replayLogRecord(int index)
{
    if (index < 0 || index >= log_.recordCount()) {
        return;
    }
    const IgnLogRecord record = RecordAt(log_, index);
    // Record times are relative to the start of the recording: a start second of 1000 and 2345 ms
    // show as second 1002 and 345 ms.
    shownSeconds_ = log_.header.startTime + record.timeMs / 1000;
    shownMs_ = static_cast<int>(record.timeMs % 1000);
    switch (record.type) {
    case LOG_PC_IMAGE:
        std::copy_n(record.payload.begin(), RS_LEN_EXE, params_.image.bytes.begin());
        // A file may hold values the pages cannot take; clamp as for any image.
        ValidateParams(params_);
        host_.loadActivePage();
        break;
    case LOG_UNIT_IMAGE:
        // With a unit connected, its copy comes from the unit alone: Program,
        // Verify and the comparison rely on it.
        if (host_.connectedPort() != 0) {
            break;
        }
        // Only the first replayed unit image saves the old copy; a later one would save an image
        // that came from the recording.
        if (!replacedUnitImage_) {
            replacedUnitImage_ = params_.unitImage;
        }
        std::copy_n(record.payload.begin(), RS_LEN_EXE, params_.unitImage.image.bytes.begin());
        params_.unitImage.valid = true;
        CompareUnitAndPc(params_, statusHost_);
        break;
    case LOG_MONITOR_FRAME:
        std::copy_n(record.payload.begin(), LOG_MONITOR_FRAME_LENGTH - LOG_RECORD_HEAD,
                    frame_.bytes.begin());
        host_.updateMonitor();
        break;
    case LOG_VIEW_STATE:
        replayViewState(record.payload);
        break;
    default: // the connection record and unknown types show nothing
        break;
    }
}

void MonitorRecorder::replayViewState(std::span<const std::uint8_t> payload)
{
    const int page = payload[VIEW_PAGE];
    if (page != host_.activePageIndex()) {
        host_.showPage(page);
    }
    const auto tags = payload.subspan(VIEW_OWNER_TAGS, VIEW_EDITORS);
    const auto sheets = payload.subspan(VIEW_SHEETS, VIEW_EDITORS);
    // Editors are looked up by tag and not by index, so a recording still fits when their order or
    // number differs.
    for (int e = 0; e < host_.mapEditorCount(); ++e) {
        // The first entry of the editor's tag decides: the unused entries
        // after the last editor read as tag 0, which is a real editor's tag.
        const auto entry = std::find(tags.begin(), tags.end(), lowByte(host_.mapEditorOwnerTag(e)));
        if (entry == tags.end()) {
            // The recording does not know this editor, which keeps its sheet.
            continue;
        }
        const int sheet = sheets[static_cast<std::size_t>(entry - tags.begin())];
        // The stored sheet is a low byte, so the current one is cut the same way. Selecting only
        // on a difference spares the host needless page changes.
        if (sheet != lowByte(host_.mapEditorSheet(e))) {
            host_.selectMapEditorSheet(e, sheet);
        }
    }
}

PlayerControls MonitorRecorder::controls() const
{
    PlayerControls shown;
    // Record and Play each double as the resume button of their own pause, so neither is enabled
    // in the pause of the other.
    shown.recordEnabled = state_ == PLAYER_IDLE || state_ == PLAYER_RECORDING_PAUSED;
    shown.playEnabled = state_ == PLAYER_IDLE || state_ == PLAYER_PLAYING_PAUSED;
    shown.pauseEnabled = state_ == PLAYER_PLAYING;
    shown.stopEnabled = state_ != PLAYER_IDLE;
    shown.labelsVisible = state_ != PLAYER_IDLE;
    shown.fileText = state_ != PLAYER_IDLE ? file_.string() : std::string();
    // Second 0 means that nothing has been replayed since the reset, and the time stays blank.
    const std::string time = shownSeconds_ != 0 ? timeText(shownSeconds_, shownMs_) : std::string();
    switch (state_) {
    case PLAYER_RECORDING:
        shown.positionText = PrintfText("Recording (%i) %i seconds", position_,
                                        static_cast<int>((now() - startClock_) / 1000));
        break;
    case PLAYER_RECORDING_PAUSED:
        shown.positionText = PrintfText("Recording (%i) - pause", position_);
        break;
    case PLAYER_PLAYING:
        shown.positionText = PrintfText("Play (%i) %s", position_, time.c_str());
        break;
    case PLAYER_PLAYING_PAUSED:
        shown.positionText = PrintfText("Play (%i) - pause %s", position_, time.c_str());
        break;
    default:
        break;
    }
    if (playbackLive()) {
        shown.scrollVisible = true;
        // The maximum is the last valid position, hence one less than their count.
        shown.scrollMaximum = playbackPositions() - 1;
        shown.scrollPosition = position_;
    }
    return shown;
}
