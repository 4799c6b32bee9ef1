/*
 * Runs the recorder of monitor sessions against a fake host and clock, in both directions:
 * sessions are recorded and their files parsed, or log files are built here and played. Time
 * stands still until a test moves clock.steady, and playback moves on by calls to PlayTick or
 * PlayPosChange, so frames and times can be stated exactly. The effects of a playback are read
 * from the host's shown frames and page loads, the images in params and the message boxes.
 * Starting with a path opens a file; the same call with an empty path resumes what is paused.
 */
#include "link/monitor_recorder.h"

#include "common/status_slots.h"

#include "support/fake_message_boxes.h"
#include "support/fake_recorder_host.h"
#include "support/valid_image.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sys/stat.h>

namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    // Some names are written many times, so a shorter file must not keep the tail of a longer one.
    // The stream closes on return, before the recorder opens the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<int> typesOf(const IgnLog& log)
{
    std::vector<int> types;
    for (int i = 0; i < log.recordCount(); ++i) {
        types.push_back(RecordAt(log, i).type);
    }
    return types;
}

// A monitor frame record numbered in byte 1, as the fake host reports it.
std::array<std::uint8_t, LOG_MONITOR_FRAME_LENGTH - LOG_RECORD_HEAD> numberedFrame(int number)
{
    std::array<std::uint8_t, LOG_MONITOR_FRAME_LENGTH - LOG_RECORD_HEAD> payload{};
    payload[1] = static_cast<std::uint8_t>(number);
    return payload;
}

// RecorderRig is a base class, so it is constructed before folder and boxes and destroyed after
// them. Protected inheritance still lets the tests use its members, as they derive from this
// class.
class MonitorRecorderTest : public ::testing::Test, protected RecorderRig {
protected:
    MonitorRecorderTest() { params.image = ValidRandomImage(7); }

    std::filesystem::path file(const char* name) const
    {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }

    // A parse problem is reported but the log is returned all the same, since a fatal assertion
    // cannot be used in a function that returns a value.
    IgnLog readBack(const std::filesystem::path& path) const
    {
        IgnLogParse parse = ParseIgnLog(readBytes(path));
        EXPECT_EQ(parse.problem, IgnLogProblem::None);
        return parse.log;
    }

    // A playback file: PC image and view state as initial records, then
    // monitor frames 1..frames at one a second.
    std::filesystem::path playbackFile(int frames, const char* name = "play.ignlog")
    {
        IgnLog log;
        log.header.startTime = clock.unix;
        AppendRecord(log, LOG_PC_IMAGE, 0, ValidRandomImage(3).bytes);
        ViewStatePayload view{};
        view[0] = 4;
        AppendRecord(log, LOG_VIEW_STATE, 0, view);
        // Must be set after the two initial records and before the frames. The initial records
        // together make position 0 and frame n is position n, so 3 frames give positions 0 to 3.
        log.header.initialRecords = log.recordCount();
        for (int n = 1; n <= frames; ++n) {
            AppendRecord(log, LOG_MONITOR_FRAME, static_cast<std::uint32_t>(1000 * n),
                         numberedFrame(n));
        }
        const std::filesystem::path path = file(name);
        writeBytes(path, EncodeIgnLog(log));
        return path;
    }

    QTemporaryDir folder;
    FakeMessageBoxes boxes;
};

TEST_F(MonitorRecorderTest, InitialRecordsTakeTheUnitImageOnlyWhenItIsValid)
{
    for (const bool valid : {false, true}) {
        params.unitImage.valid = valid;
        recorder.StartRecord(file("initial.ignlog"));
        recorder.StopPlayRecord();
        const IgnLog log = readBack(file("initial.ignlog"));
        const std::vector<int> expected =
            valid ? std::vector{LOG_CONNECTION, LOG_PC_IMAGE, LOG_UNIT_IMAGE, LOG_VIEW_STATE}
                  : std::vector{LOG_CONNECTION, LOG_PC_IMAGE, LOG_VIEW_STATE};
        EXPECT_EQ(typesOf(log), expected) << "unit image valid " << valid;
        EXPECT_EQ(log.header.initialRecords, log.recordCount());
    }
}

TEST_F(MonitorRecorderTest, ConnectionTextIsCutToItsFieldInCodePage1250)
{
    // 80 characters of two UTF-8 bytes each; the field takes 74 of them.
    host.connection.clear();
    // In UTF-8 the text is 160 bytes, in code page 1250 it is 80 bytes of 0xF8. Cutting before the
    // conversion would leave 74 bytes, or 37 characters, so the count of 74 proves the order:
    // convert, then cut.
    for (int i = 0; i < 80; ++i) {
        host.connection += "ř";
    }
    recorder.StartRecord(file("cut.ignlog"));
    recorder.StopPlayRecord();
    const IgnLog log = readBack(file("cut.ignlog"));
    const IgnLogRecord connection = RecordAt(log, 0);
    ASSERT_EQ(connection.type, LOG_CONNECTION);
    // Byte 0 of the payload is the port; the text follows and must end in a zero byte right after
    // its 74 characters.
    const auto text = connection.payload.subspan(1);
    EXPECT_EQ(std::count(text.begin(), text.end(), 0xF8), LOG_CONNECTION_TEXT_MAX);
    EXPECT_EQ(text[LOG_CONNECTION_TEXT_MAX], 0);
}

TEST_F(MonitorRecorderTest, ScriptedSessionReadsBack)
{
    host.port = 3;
    host.connection = std::string(80, 'c') + "\xc3\xa9"; // longer than the record holds
    recorder.StartRecord(file("session.ignlog"));
    // Timeline in milliseconds: view state at 1500, image and first frame at 2200, a skipped frame
    // at 3199, the second frame at 3200. With three initial records that makes seven.
    clock.steady += 1500;
    recorder.LogViewState(); // unchanged: not logged again
    host.page = 2;
    host.editors[0].sheet = 1;
    recorder.LogViewState();
    clock.steady += 700;
    params.image.bytes[600] ^= 0xFF;
    recorder.LogParamImage(0);
    recorder.LogParamImage(1); // no valid unit image: nothing
    host.port = 0;
    recorder.LogMonitorFrame(); // offline: nothing
    host.port = 3;
    frame.bytes[1] = 33;
    recorder.LogMonitorFrame();
    clock.steady += 999;
    recorder.LogMonitorFrame(); // within a second of the last frame: skipped
    // 1 ms more makes a full second since the last logged frame. The skipped call must not restart
    // that second, or this frame would be lost too.
    clock.steady += 1;
    recorder.LogMonitorFrame();
    recorder.LogViewState();
    recorder.StopPlayRecord();
    recorder.LogViewState(); // not recording: nothing, and no crash

    const std::vector<std::uint8_t> bytes = readBytes(file("session.ignlog"));
    const IgnLog log = readBack(file("session.ignlog"));
    EXPECT_EQ(typesOf(log),
              (std::vector{LOG_CONNECTION, LOG_PC_IMAGE, LOG_VIEW_STATE, LOG_VIEW_STATE,
                           LOG_PC_IMAGE, LOG_MONITOR_FRAME, LOG_MONITOR_FRAME}));
    // The first two bytes hold the length of header and offset table together, low byte first,
    // with one 2-byte offset per record. The record data starts right behind.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, IGNLOG_HEADER_SIZE + 2 * log.recordCount());
    EXPECT_EQ(bytes.size(), IGNLOG_HEADER_SIZE + 2 * log.offsets.size() + log.data.size());
    EXPECT_EQ(log.header.initialRecords, 3);
    EXPECT_EQ(log.header.startTime, clock.unix);
    EXPECT_EQ(log.header.key, 96);
    EXPECT_EQ(log.header.versionText, host.version);
    EXPECT_EQ(log.header.monitors[1].left, 1920);
    EXPECT_EQ(log.header.monitors[1].height, 1024);
    EXPECT_EQ(log.header.monitors[2].width, 0);

    std::uint32_t previous = 0;
    for (int i = 0; i < log.recordCount(); ++i) {
        EXPECT_GE(RecordAt(log, i).timeMs, previous) << "record " << i;
        previous = RecordAt(log, i).timeMs;
    }
    EXPECT_EQ(RecordAt(log, 3).timeMs, 1500u);
    EXPECT_EQ(RecordAt(log, 6).timeMs, 3200u);

    const IgnLogRecord connection = RecordAt(log, 0);
    EXPECT_EQ(connection.payload.size(), LOG_CONNECTION_LENGTH - LOG_RECORD_HEAD);
    EXPECT_EQ(connection.payload[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&connection.payload[1])),
              std::string(74, 'c'));
    EXPECT_TRUE(std::equal(params.image.bytes.begin(), params.image.bytes.end(),
                           RecordAt(log, 4).payload.begin()));
    const IgnLogRecord view = RecordAt(log, 3);
    EXPECT_EQ(view.payload[0], 2);
    // Byte 0 is the page, owner tags start at byte 4 and sheets at byte 44, one byte per editor in
    // the same order, so editor i uses 4 + i and 44 + i.
    EXPECT_EQ(view.payload[4 + 2], 41); // third editor's owner tag
    EXPECT_EQ(view.payload[44 + 0], 1); // first editor's sheet
    EXPECT_EQ(RecordAt(log, 5).payload[1], 33);
}

TEST_F(MonitorRecorderTest, FileOnDiskHoldsEveryRecordWhileRecording)
{
    recorder.StartRecord(file("running.ignlog"));
    for (int n = 0; n < 5; ++n) {
        clock.steady += 1000;
        frame.bytes[1] = static_cast<std::uint8_t>(n);
        recorder.LogMonitorFrame();
    }
    // As a crash would leave it: never stopped.
    const IgnLog log = readBack(file("running.ignlog"));
    // The file parses before a stop has finished it, so the count, offsets and lengths in it have
    // to be brought up to date with each record. Three initial records and five frames make 8.
    EXPECT_EQ(log.recordCount(), 3 + 5);
    EXPECT_EQ(log.header.initialRecords, 3);
    EXPECT_EQ(RecordAt(log, 7).payload[1], 4);
    recorder.StopPlayRecord();
}

TEST_F(MonitorRecorderTest, RecordingStopsAndKeepsItsFileAtEachLimit)
{
    struct Case {
        const char* name;
        std::function<void()> logOne;
    };
    // A frame within a second of the last is skipped, so the frame case moves the clock each time;
    // without that the file would not grow and the loop below would not end. An unchanged image,
    // unlike an unchanged view state, is logged again.
    const Case cases[] = {
        {"images", [&] { recorder.LogParamImage(0); }},
        {"frames",
         [&] {
             clock.steady += 1000;
             recorder.LogMonitorFrame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.statusTexts.clear();
        recorder.StartRecord(file("full.ignlog"));
        while (recorder.state() == PLAYER_RECORDING) {
            c.logOne();
        }
        const IgnLog log = readBack(file("full.ignlog"));
        EXPECT_LE(log.recordCount(), IGNLOG_MAX_RECORDS);
        EXPECT_LE(log.data.size(), static_cast<std::size_t>(IGNLOG_MAX_DATA));
        // The next record would not have fitted.
        EXPECT_TRUE(log.recordCount() == IGNLOG_MAX_RECORDS ||
                    log.data.size() + LOG_IMAGE_LENGTH > IGNLOG_MAX_DATA);
        // The recorder stops on its own here and says so once. It has to stop before it writes a
        // record that breaks a limit, otherwise the parser would refuse the file.
        ASSERT_EQ(host.statusTexts.size(), 1u);
        EXPECT_EQ(host.statusTexts[0].first, StatusSlots::SLOT_RESULT);
    }
}

TEST_F(MonitorRecorderTest, RecordingPauseIsNotCounted)
{
    recorder.StartRecord(file("pause.ignlog"));
    clock.steady += 2000;
    recorder.Pause();
    clock.steady += 10000;
    recorder.LogMonitorFrame(); // paused: nothing
    // An empty path resumes the paused recording in its own file. The 10000 ms of the pause drop
    // out: 2000 + 500 = 2500.
    recorder.StartRecord({});
    clock.steady += 500;
    recorder.LogMonitorFrame();
    recorder.StopPlayRecord();
    const IgnLog log = readBack(file("pause.ignlog"));
    ASSERT_EQ(log.recordCount(), 4);
    EXPECT_EQ(RecordAt(log, 3).timeMs, 2500u);
}

TEST_F(MonitorRecorderTest, PlaybackReplaysInitialRecordsAndPacesTheRest)
{
    host.page = 0;
    recorder.StartPlay(playbackFile(3));
    EXPECT_EQ(recorder.state(), PLAYER_PLAYING);
    EXPECT_EQ(params.image, ValidRandomImage(3));
    EXPECT_EQ(host.pageLoads, 1);
    EXPECT_EQ(host.page, 4);
    // The display starts cleared: what the unit showed last is not the recording's.
    EXPECT_EQ(host.shownFrames, std::vector{0});

    clock.steady += 999;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, std::vector{0});
    clock.steady += 1;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, (std::vector{0, 1}));
    EXPECT_EQ(recorder.position(), 1);

    // A pause of ten seconds: the next frame still comes a second after the last.
    clock.steady += 400;
    recorder.Pause();
    // The time already waited is kept over the pause: 400 ms before it and 599 after it make 999,
    // so nothing is due yet; one more ms brings frame 2.
    clock.steady += 10000;
    recorder.PlayTick();
    recorder.StartPlay({});
    clock.steady += 599;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, (std::vector{0, 1}));
    clock.steady += 1;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, (std::vector{0, 1, 2}));

    // The last record pauses; Play then starts again from the initial records.
    clock.steady += 5000;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, (std::vector{0, 1, 2, 3}));
    EXPECT_EQ(recorder.state(), PLAYER_PLAYING_PAUSED);
    host.page = 0;
    recorder.StartPlay({});
    // Play at the end starts over at position 0. The view state is applied again, but the display
    // is not cleared a second time, so no second 0 comes before frame 1.
    EXPECT_EQ(recorder.state(), PLAYER_PLAYING);
    EXPECT_EQ(recorder.position(), 0);
    EXPECT_EQ(host.page, 4);
    clock.steady += 1000;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, (std::vector{0, 1, 2, 3, 1}));
}

TEST_F(MonitorRecorderTest, PlaybackAtTheTimerTickKeepsTheRecordingsPace)
{
    recorder.StartPlay(playbackFile(70));
    // 1091 ticks of 55 ms are 60005 ms. Frame 1 comes at tick 19, at 1045 ms. If each wait began
    // at the tick that showed the last frame, a frame would take 1045 ms and just 57 would come,
    // so the lateness must not add up.
    for (int tick = 0; tick < 1091; ++tick) {
        clock.steady += 55;
        recorder.PlayTick();
    }
    // After 60005 ms the first 60 frames have come, none later (after the
    // cleared one of the start).
    EXPECT_EQ(host.shownFrames.size(), 61u);
}

TEST_F(MonitorRecorderTest, ScrollPositionReplaysOneRecord)
{
    recorder.StartPlay(playbackFile(8));
    EXPECT_EQ(recorder.controls().scrollMaximum, 8);
    clock.steady += 5000; // the user takes a while to drag
    // A jump shows the chosen record alone, not 1 to 4 on the way, and does not replay the initial
    // records. The next frame is timed from the jump, so the 5000 ms before it do not count.
    recorder.PlayPosChange(5);
    EXPECT_EQ(host.shownFrames, (std::vector{0, 5}));
    EXPECT_EQ(host.pageLoads, 1);
    // Playing on from there, at the recording's pace from now.
    clock.steady += 1000;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, (std::vector{0, 5, 6}));

    host.page = 0;
    recorder.PlayPosChange(0);
    EXPECT_EQ(host.pageLoads, 2);
    EXPECT_EQ(host.page, 4);
    EXPECT_EQ(host.shownFrames, (std::vector{0, 5, 6}));

    // Dragged back from the end, Play goes on from there at the usual pace.
    recorder.PlayPosChange(8);
    clock.steady += 1000;
    recorder.PlayTick();
    EXPECT_EQ(recorder.state(), PLAYER_PLAYING_PAUSED);
    clock.steady += 10000;
    recorder.PlayPosChange(2);
    // The jump while paused has shown frame 2 at once. This further wait does not count either;
    // frame 3 comes 1000 ms after Play.
    clock.steady += 10000;
    recorder.StartPlay({});
    clock.steady += 1000;
    recorder.PlayTick();
    EXPECT_EQ(host.shownFrames, (std::vector{0, 5, 6, 8, 2, 3}));
}

TEST_F(MonitorRecorderTest, StopGivesBackTheImagesOfBeforeThePlayback)
{
    const ParamImage before = params.image;
    // Offline, the recording's unit image may take the place of the session's; with a unit
    // connected it would not, as the next test shows.
    host.port = 0;
    params.unitImage.valid = false;
    IgnLog log;
    AppendRecord(log, LOG_PC_IMAGE, 0, ValidRandomImage(4).bytes);
    AppendRecord(log, LOG_UNIT_IMAGE, 0, ValidRandomImage(5).bytes);
    log.header.initialRecords = 2;
    writeBytes(file("images.ignlog"), EncodeIgnLog(log));

    recorder.StartPlay(file("images.ignlog"));
    EXPECT_EQ(params.image, ValidRandomImage(4));
    EXPECT_TRUE(params.unitImage.valid);
    EXPECT_EQ(params.unitImage.image, ValidRandomImage(5));
    EXPECT_TRUE(recorder.playbackLive());

    recorder.StopPlayRecord();
    EXPECT_EQ(params.image, before);
    EXPECT_FALSE(params.unitImage.valid);
    EXPECT_FALSE(recorder.playbackLive());
    // Cleared at the start, then back to the unit's frame.
    EXPECT_EQ(host.shownFrames.size(), 2u);
}

// With a unit connected, the unit's copy is the session's: a playback never
// replaces it, and one it replaced after the unit went away is given back
// as the session last left it, never as it was before the playback.
TEST_F(MonitorRecorderTest, TheUnitsCopyIsNeverGivenBackOlderThanTheSessionLeftIt)
{
    IgnLog log;
    AppendRecord(log, LOG_PC_IMAGE, 0, ValidRandomImage(4).bytes);
    AppendRecord(log, LOG_UNIT_IMAGE, 0, ValidRandomImage(5).bytes);
    log.header.initialRecords = 2;
    writeBytes(file("images.ignlog"), EncodeIgnLog(log));
    host.port = 3;
    params.unitImage = {ValidRandomImage(8), true};

    recorder.StartPlay(file("images.ignlog"));
    EXPECT_EQ(params.image, ValidRandomImage(4));
    EXPECT_EQ(params.unitImage.image, ValidRandomImage(8)) << "the connected unit's";
    // A Program during the playback, then the unit goes away.
    recorder.KeepPcSet(ValidRandomImage(9));
    // KeepPcSet sets what Stop will give back as the PC image; the test itself changes the unit's
    // copy, as a Program would.
    params.unitImage = {ValidRandomImage(9), true};
    host.port = 0;
    // Position 0 replays the initial records, now offline, so image 5 replaces the unit's copy for
    // the first time. The copy to give back is therefore 9, as it stood just before, and not 8
    // from the start of the playback.
    recorder.PlayPosChange(0);
    EXPECT_EQ(params.unitImage.image, ValidRandomImage(5)) << "offline, the recording's";

    recorder.StopPlayRecord();
    EXPECT_EQ(params.image, ValidRandomImage(9));
    EXPECT_TRUE(params.unitImage.valid);
    EXPECT_EQ(params.unitImage.image, ValidRandomImage(9));
}

TEST_F(MonitorRecorderTest, ReplayedViewFindsEditorsByTheirFirstEntry)
{
    // The advance editor has owner tag 0, like the unused entries after the
    // last editor: its own entry must decide its sheet.
    host.page = 1;
    recorder.StartRecord(file("view.ignlog"));
    host.editors[0].sheet = 1;
    host.editors[2].sheet = 3;
    recorder.LogViewState();
    recorder.StopPlayRecord();

    host.editors = {{41, 0}, {7, 2}, {0, 0}};
    recorder.StartPlay(file("view.ignlog"));
    // Position 1 is the logged view state. Tag 41 was the third editor, with sheet 3, and now
    // stands first, so a lookup by index would fail. Tag 0 has to take its first entry, with sheet
    // 1, because the unused entries match it as well.
    recorder.PlayPosChange(1);
    EXPECT_EQ(host.editors[0].sheet, 3);
    EXPECT_EQ(host.editors[1].sheet, 2); // not in the recording
    EXPECT_EQ(host.editors[2].sheet, 1);
}

// The position text is formatted in local time, so the zone has to be set to UTC first, with tzset
// to make it take effect.
TEST_F(MonitorRecorderTest, PanelTextsFollowTheState)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_FALSE(recorder.controls().labelsVisible);
    recorder.StartRecord(file("texts.ignlog"));
    clock.steady += 3400;
    PlayerControls shown = recorder.controls();
    // The 3 in brackets is the number of records so far; 3400 ms are cut to whole seconds.
    EXPECT_EQ(shown.positionText, "Recording (3) 3 seconds");
    EXPECT_EQ(shown.fileText, file("texts.ignlog").string());
    EXPECT_FALSE(shown.recordEnabled || shown.playEnabled || shown.pauseEnabled);
    EXPECT_TRUE(shown.stopEnabled);
    recorder.Pause();
    EXPECT_EQ(recorder.controls().positionText, "Recording (3) - pause");
    EXPECT_TRUE(recorder.controls().recordEnabled);
    recorder.StopPlayRecord();

    recorder.StartPlay(playbackFile(3));
    clock.steady += 1000;
    recorder.PlayTick();
    shown = recorder.controls();
    // The time shown is the file's start time plus the record's own: frame 1 lies at 1000 ms, so
    // 12:26:41 means a start at 12:26:40.
    EXPECT_EQ(shown.positionText, "Play (1) 2020_09_13 12:26:41.00");
    EXPECT_TRUE(shown.scrollVisible);
    EXPECT_EQ(shown.scrollPosition, 1);
    EXPECT_TRUE(shown.pauseEnabled);
    recorder.Pause();
    EXPECT_EQ(recorder.controls().positionText, "Play (1) - pause 2020_09_13 12:26:41.00");
    EXPECT_TRUE(recorder.controls().playEnabled);
}

TEST_F(MonitorRecorderTest, FilesThatCannotBeUsedSaySo)
{
    // Neither a device nor a pipe may hold up the window.
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
    // Opening a pipe normally waits until its other end is opened too, which does not happen here.
    // The recorder must turn it away without waiting, or the test would hang.
    const std::filesystem::path unusable[] = {file("missing/folder.ignlog"), "/dev/null",
                                              file("pipe")};
    for (const std::filesystem::path& path : unusable) {
        recorder.StartRecord(path);
        EXPECT_EQ(recorder.state(), PLAYER_IDLE);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().caption, "Error");
        EXPECT_EQ(boxes.shown.back().text, "Cannot create the file " + path.string());
    }
    const std::filesystem::path unreadable[] = {file("missing.ignlog"), folder.path().toStdString(),
                                                file("pipe")};
    for (const std::filesystem::path& path : unreadable) {
        recorder.StartPlay(path);
        EXPECT_EQ(recorder.state(), PLAYER_IDLE);
        EXPECT_EQ(boxes.shown.back().text, "Cannot open the file " + path.string());
    }
}

TEST_F(MonitorRecorderTest, DamagedFilesAreRefusedWithAMessage)
{
    const std::vector<std::uint8_t> good = readBytes(playbackFile(3));
    // Overwrites bytes in place and keeps the length, so a case damages one field and nothing
    // else.
    const auto with = [&good](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
        return copy;
    };
    const std::size_t data = IGNLOG_HEADER_SIZE + 2 * 5;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        IgnLogProblem problem;
    };
    // Fields are little-endian: 0xE1, 0x2E is a count of 12001 and 0x81, 0x84, 0x1E, 0 a data
    // length of 2000001, while 0xFF, 0xFF counts as -1. The third record starts at 1058 + 92 and
    // claims 0x7FFF bytes. The second offset should be 1058, the length of the image record; 0x23,
    // 0x04 makes it 1059.
    const Case cases[] = {
        {"header cut", {good.begin(), good.begin() + 200}, IgnLogProblem::Truncated},
        {"data cut", {good.begin(), good.end() - 1}, IgnLogProblem::Truncated},
        {"other key", with(60, {95, 0}), IgnLogProblem::OtherKey},
        {"count above the limit", with(254, {0xE1, 0x2E}), IgnLogProblem::BadHeader},
        {"negative count", with(254, {0xFF, 0xFF}), IgnLogProblem::BadHeader},
        {"more initial records than records", with(252, {6, 0}), IgnLogProblem::BadHeader},
        {"header length short of the table", with(0, {0x08, 0x01}), IgnLogProblem::BadHeader},
        {"data length beyond the limit", with(248, {0x81, 0x84, 0x1E, 0}),
         IgnLogProblem::BadHeader},
        {"image record too short", with(data, {0x10, 0}), IgnLogProblem::BadRecord},
        {"record beyond the data", with(data + 1058 + 92, {0xFF, 0x7F}), IgnLogProblem::BadRecord},
        {"offset entry wrong", with(IGNLOG_HEADER_SIZE + 2, {0x23, 0x04}),
         IgnLogProblem::OffsetMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseIgnLog(c.bytes).problem, c.problem);
        writeBytes(file("bad.ignlog"), c.bytes);
        boxes.shown.clear();
        recorder.StartPlay(file("bad.ignlog"));
        EXPECT_EQ(recorder.state(), PLAYER_IDLE);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_EQ(boxes.shown[0].text, c.problem == IgnLogProblem::OtherKey
                                           ? "RS keys are not equal (95!=96)"
                                           : "The file " + file("bad.ignlog").string() +
                                                 " is damaged or incomplete and cannot be played");
    }
}

// A read outside the bytes would show as a crash or under a memory checker, which is why an
// accepted file is visited at each of its positions and then played.
TEST_F(MonitorRecorderTest, MutatedFilesNeverReadOutsideTheirBytes)
{
    params.unitImage.valid = true;
    recorder.StartRecord(file("seed.ignlog"));
    for (int n = 0; n < 6; ++n) {
        clock.steady += 1000;
        recorder.LogMonitorFrame();
        recorder.LogParamImage(0);
    }
    recorder.StopPlayRecord();
    const std::vector<std::uint8_t> good = readBytes(file("seed.ignlog"));

    // A fixed seed makes the run repeatable, so a failing round can be found again.
    std::mt19937 random(2026);
    const auto pick = [&random](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    int played = 0;
    for (int round = 0; round < 600; ++round) {
        std::vector<std::uint8_t> bytes = good;
        const std::size_t changes = 1 + pick(4);
        // The seed file has 4 initial records and 6 pairs of frame and image, 16 in all, so its
        // offset table takes 32 bytes; the header size plus 40 covers it and the first 8 data
        // bytes.
        for (std::size_t c = 0; c < changes; ++c) {
            // Mostly the header and table, where the lengths and offsets live.
            const std::size_t at =
                pick(2) == 0 ? pick(IGNLOG_HEADER_SIZE + 40) : pick(bytes.size());
            bytes[at] = static_cast<std::uint8_t>(pick(256));
        }
        if (pick(4) == 0) {
            bytes.resize(pick(bytes.size()));
        }
        writeBytes(file("mutated.ignlog"), bytes);
        recorder.StartPlay(file("mutated.ignlog"));
        if (recorder.playbackLive()) {
            ++played;
            for (int p = 0; p <= recorder.controls().scrollMaximum; ++p) {
                recorder.PlayPosChange(p);
            }
            recorder.PlayPosChange(0);
            recorder.StartPlay({});
            clock.steady += 100000;
            recorder.PlayTick();
            recorder.StopPlayRecord();
        }
    }
    // Without this the test would also pass if the parser refused each mutated file and nothing
    // was ever played.
    EXPECT_GT(played, 0);
    EXPECT_EQ(recorder.state(), PLAYER_IDLE);
}

} // namespace
