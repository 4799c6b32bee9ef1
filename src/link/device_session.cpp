/*
 * Runs the exchange with a connected unit as a state machine with one link job at a time. On each
 * tick DeviceSessionStep polls the link and takes a finished or failed job; when idle it turns the
 * oldest request or a due monitor poll into the next state, whose job startJob then starts. Reads
 * that fill the parameter sets are done twice and compared, and a write is read back. Results flow
 * into params_, the status texts, the gauge and the monitor view. PostRequest fills the queue
 * requests_, and losing the unit clears it.
 */
#include "link/device_session.h"

#include "common/language_text.h"
#include "common/message_ids.h"
#include "common/program_version.h"
#include "common/status_slots.h"
#include "link/device_types.h"
#include "link/job_chunks.h"
#include "link/printf_text.h"
#include "link/w_frame.h"
#include "params/param_validation.h"
#include "platform/port_share_channel.h"

#include <algorithm>
#include <utility>

namespace {

// Texts of the COM label and status slots 1 and 2.
constexpr const char* NO_CONNECTION_TEXT =
    "###No connection with PC...##Keine Verbindung zum PC...##Není spojení s PC...";
// One string carries the English, German and Czech text in this order; SelectLanguageText picks
// one of them.
constexpr const char* NONE_TEXT = "###none##kain##žádný";
constexpr const char* REFERENCE_READ_TEXT = "###Reference read:##Referenzlesen:##Čtení reference:";
constexpr const char* REFERENCE_READ_OK_TEXT =
    "###Reference read: OK##Referenzlesen: OK##Čtení reference: OK";
constexpr const char* REFERENCE_READ_ERROR_TEXT =
    "###Reference read error !##Referenzlesefehler !##Chyba čtení reference !";
constexpr const char* READ_TEXT = "###Read:##Lesen:##Čtení:";
constexpr const char* READ_ERROR_TEXT = "###Read error !##Lesefehler !##Chyba čtení !";
constexpr const char* VERIFY_TEXT = "###Verify:##Vergleichen:##Verifikace:";
constexpr const char* VERIFY_OK_TEXT = "###Verify: OK##Vergleichen: OK##Verifikace: OK";
constexpr const char* VERIFY_ERROR_TEXT =
    "###Verify error !##Vergleichsfehler !##Chyba verifikace !";
constexpr const char* PROGRAM_TEXT = "###Program device:##Programmieren:##Programování:";
constexpr const char* SAVING_TEXT = "###Saving:##Speichern:##Ukládání:";
constexpr const char* PROGRAM_OK_TEXT =
    "###Program device: OK##Programmieren: OK##Programování: OK";

constexpr int RESULT_SHOWN_MS = 2000;
constexpr int RESULT_PRIORITY = 10;
constexpr int NO_CONNECTION_PRIORITY = -5;
constexpr int HIDE_CONNECTION_PRIORITY = 10; // a "connected" text (100) stays
constexpr int UNTIL_REPLACED = -1;
constexpr int KEEP_EXPIRY = 0;

// The gauge after a mismatch of the reference read's two passes.
constexpr int REFERENCE_RESTART_GAUGE = 12;
// The connection read shows its progress on a scale of 2400: the identity
// reads take 0..300, the eight quarter reads share the rest.
constexpr int CONNECTION_READ_SCALE = 2400;
constexpr int IDENTITY_READS_SCALE = 300;

// The image byte the unit keeps for itself; a verify does not compare it.
constexpr int RESERVED_BYTE = 141;
// The two bytes at TX 12..13 that the unit requires with a reset command.
constexpr std::uint8_t RESET_GUARD[] = {0x5A, 0xC3};
constexpr int RESET_GUARD_AT = 12;

// Reads take every byte of their range and send no stale data with it.
constexpr int READ_FLAGS = JOB_FLAG_MARK | JOB_FLAG_CLEAR_TX;

// Quarter q of the image: from ceil150(q x 1050 / 4) to ceil150((q + 1) x 1050 / 4).
std::pair<int, int> quarter(int q)
{
    // With 1050 bytes the quarters are 0..300, 300..600, 600..900 and 900..1050, the end excluded:
    // 262 rounds up to 300, 525 to 600 and 787 to 900. Each end is the next start, so no byte is
    // missed or read twice in a pass.
    const auto ceil150 = [](int value) { return (value + 149) / 150 * 150; };
    return {ceil150(q * RS_LEN_EXE / REFERENCE_QUARTERS),
            ceil150((q + 1) * RS_LEN_EXE / REFERENCE_QUARTERS)};
}

bool inRange(int state, int first, int count)
{
    return state >= first && state < first + count;
}

bool isReferenceState(int state)
{
    // The four groups of quarter states are the two read passes and the monitor polls that stand
    // before their reads.
    return inRange(state, SESSION_IDENT_FIRST, 2) ||
           inRange(state, SESSION_REFERENCE_FIRST, 4 * REFERENCE_QUARTERS);
}

// Program, or program the changed bytes.
bool isProgramming(int request)
{
    return request == SESSION_PROGRAM || request == SESSION_PROGRAM_CHANGED;
}

// A waiting request that a later one never replaces: a programming carries
// a change the tuner made, and the sibling tool waits for the port it asked
// to be lent.
bool isKeptWaiting(int request)
{
    return isProgramming(request) || request == SESSION_RESET_RELEASE;
}

bool isReferencePoll(int state)
{
    return inRange(state, SESSION_REFERENCE_FIRST_POLL, REFERENCE_QUARTERS) ||
           inRange(state, SESSION_REFERENCE_SECOND_POLL, REFERENCE_QUARTERS);
}

} // namespace

DeviceSession::DeviceSession(CCOMCOM& link, ParamState& params, DeviceSessionHost& host,
                             UnitComparisonHost& statusHost, const TickClock& clock)
    : link_(link), params_(params), host_(host), statusHost_(statusHost), clock_(clock)
{
}

void DeviceSession::PostRequest(int request)
{
    if (!IsSessionRequest(request) || !unitConnected()) {
        return;
    }
    // Only a Program identifies the unit first; changed bytes would go
    // straight into a unit whose version was refused.
    if (request == SESSION_PROGRAM_CHANGED && versionRefused_) {
        return;
    }
    // A waiting Program writes the whole set as it stands when it starts, a
    // waiting program-changed request every byte marked by then. A Program
    // may still end without writing, so the changed bytes wait behind it.
    if (isProgramming(request) && std::ranges::find(requests_, request) != requests_.end()) {
        return;
    }
    // Posting a read and then a verify leaves the verify alone. Posting a Program and then a
    // verify leaves both, in that order, because a programming is kept.
    if (!requests_.empty() && !isKeptWaiting(requests_.back())) {
        requests_.back() = request;
    } else {
        requests_.push_back(request);
    }
}

bool DeviceSession::unitConnected() const
{
    // state_ follows the link only when step() runs, so the link is asked as well: it may have
    // lost the port or been switched off since.
    return state_ != SESSION_NOT_CONNECTED && link_.connectedPort() != 0 && link_.linkEnabled();
}

void DeviceSession::DeviceSessionStep()
{
    // The event loop of a message box can call this method again. inStep_ stays set until the box
    // is closed, so the session stands still meanwhile.
    if (inStep_) {
        return;
    }
    inStep_ = true;
    step();
    // A box runs its own event loop: it comes when the step's work is done.
    const std::optional<std::string> message = std::exchange(message_, std::nullopt);
    if (message) {
        host_.showMessage(*message);
    }
    inStep_ = false;
}

void DeviceSession::step()
{
    if (firstStep_) {
        firstStep_ = false;
        if (link_.linkEnabled()) {
            showNoConnection();
        }
    }
    link_.Poll();
    if (link_.connectedPort() == 0) {
        // CloseDeviceConnection leaves state_ as it was; the change to not connected happens here,
        // on the next step that finds no port.
        if (state_ != SESSION_NOT_CONNECTED) {
            // The unit is gone: its last values must not stay on show as live,
            // and what was asked of it is not for the next unit to connect.
            state_ = SESSION_NOT_CONNECTED;
            requests_.clear();
            UpdateMonitor();
        }
        // The label's inputs are compared as a whole, so the host is called when one of them
        // changed and not on every tick.
        if (const SearchLabel label = searchLabel(); searchLabelShown_ != label) {
            searchLabelShown_ = label;
            host_.setComLabel(searchText(label));
        }
    }
    if (link_.connectedPort() == 0 || !link_.linkEnabled()) {
        return;
    }
    if (state_ == SESSION_NOT_CONNECTED) {
        state_ = SESSION_IDENT_FIRST;
        attempts_ = 0;
        // Failures of an earlier connection must not count against this one.
        failures_ = 0;
        lastPollTick_ = 0;
        programDone_ = false;
        versionRefused_ = false;
        host_.setComLabel(PrintfText("COM=%i", link_.connectedPort()));
        // The COM label now shows the connected port. Forgetting the search label makes it appear
        // again after this connection, even if its inputs are the same as before.
        searchLabelShown_.reset();
        host_.unitConnected();
    }
    const int word = link_.jobWord();
    if (word == JOB_WRITE || word == JOB_READ) {
        showJobProgress();
    } else if (word == JOB_FAILED) {
        if (!takeFailure()) {
            // The connection was closed, so neither a request nor a job may follow in this step.
            return;
        }
    } else if (word == JOB_DONE) {
        takeResult();
    }
    if (state_ == SESSION_IDLE) {
        dispatch();
    }
    // The job word is read again, because taking a result or failure has freed the job. The next
    // job thus starts in the same step, without an idle tick between two jobs.
    if (link_.jobWord() == JOB_FREE) {
        startJob();
    }
    showSaving();
}

DeviceSession::SearchLabel DeviceSession::searchLabel() const
{
    SearchLabel label{.linkEnabled = link_.linkEnabled(),
                      .releasedPort = releasedPort_,
                      .portSetting = link_.portSettings().ComPort,
                      .language = LanguageIndex()};
    for (int k = 0; k < CCOMSEARCH::SLOT_COUNT; ++k) {
        label.searchedPorts[static_cast<std::size_t>(k)] = link_.slot(k).port;
    }
    return label;
}

std::string DeviceSession::searchText(const SearchLabel& label)
{
    if (!label.linkEnabled) {
        return PrintfText("COM=%i (DISCONECTED)", label.releasedPort);
    }
    if (label.portSetting < 0) {
        return "COM=OFF";
    }
    // Slots on COM3 and COM7 give "COM=(auto 3,7)" in the automatic search; a fixed port held by
    // the first slot gives "COM=3".
    std::string ports;
    for (const int port : label.searchedPorts) {
        if (port != 0) {
            if (!ports.empty()) {
                ports += ',';
            }
            ports += std::to_string(port);
        }
    }
    if (label.portSetting > 0) {
        return "COM=" + ports;
    }
    return ports.empty() ? "COM=" + SelectLanguageText(NONE_TEXT, label.language)
                         : "COM=(auto " + ports + ")";
}

void DeviceSession::showJobProgress()
{
    // An empty range has no progress and would divide by zero.
    if (rangeEnd_ <= rangeFirst_) {
        return;
    }
    int progress = (link_.currentIndex() - rangeFirst_) * 100 / (rangeEnd_ - rangeFirst_);
    if (inRange(state_, SESSION_REFERENCE_FIRST, REFERENCE_QUARTERS) ||
        inRange(state_, SESSION_REFERENCE_SECOND, REFERENCE_QUARTERS)) {
        // Read k of the eight quarter reads, both passes in a row.
        const int k = state_ < SESSION_REFERENCE_SECOND
                          ? state_ - SESSION_REFERENCE_FIRST
                          : state_ - SESSION_REFERENCE_SECOND + REFERENCE_QUARTERS;
        constexpr int SHARE = CONNECTION_READ_SCALE - IDENTITY_READS_SCALE;
        constexpr int READS = 2 * REFERENCE_QUARTERS;
        // In the first quarter read, half done, k = 0 gives 300 to 562 on the scale, and (300 x
        // 100 + 262 x 50) / 2400 is 17. At its start the result is 12, the value a restarted
        // reference read is set to; the eighth read ends at 100.
        const int from = IDENTITY_READS_SCALE + k * SHARE / READS;
        const int to = IDENTITY_READS_SCALE + (k + 1) * SHARE / READS;
        progress = (from * 100 + (to - from) * progress) / CONNECTION_READ_SCALE;
    }
    // An IGN block may run past the end of the range.
    showGauge(std::clamp(progress, 0, 100));
}

bool DeviceSession::takeFailure()
{
    // Freed first, because step() starts the job of the current state again only when the link
    // reads JOB_FREE.
    link_.FreeJob();
    // Counts failures in a row: takeResult sets the count back with each finished job.
    if (++failures_ < FAILURE_LIMIT) {
        return true; // the same job starts again
    }
    // A unit that no longer answers the plain poll is taken as gone. Failures in the other states
    // end their own sequence and leave the connection open.
    if (state_ == SESSION_MONITOR_POLL) {
        CloseDeviceConnection();
        return false;
    }
    if (isReferenceState(state_)) {
        fail(REFERENCE_READ_ERROR_TEXT);
    } else if (state_ == SESSION_READ || state_ == SESSION_READ_SECOND) {
        fail(READ_ERROR_TEXT);
    } else if (state_ == SESSION_VERIFY || inRange(state_, SESSION_PROGRAM, 4)) {
        // The four states from SESSION_PROGRAM on share this text with the verify.
        fail(VERIFY_ERROR_TEXT);
    } else {
        // What is left, such as a failed reset, ends without a text.
        state_ = SESSION_IDLE;
    }
    return true;
}

void DeviceSession::fail(const char* text)
{
    statusHost_.showStatusText(StatusSlots::SLOT_RESULT, text, RESULT_SHOWN_MS, clNone, clRed,
                               RESULT_PRIORITY);
    failGauge();
    state_ = SESSION_IDLE;
}

void DeviceSession::takeResult()
{
    failures_ = 0;
    // A frame is taken whichever state asked for it. The polls between the quarter reads therefore
    // keep the live values moving during the long reference read.
    if (link_.lastFinishedJob() == JOB_MONITOR) {
        takeMonitorFrame();
    }
    switch (state_) {
    case SESSION_MONITOR_POLL:
    case SESSION_RESET:
        state_ = SESSION_IDLE;
        break;
    case SESSION_RESET_RELEASE:
        // The port is lent only here, after the reset job has finished: the reset itself still
        // needs the connection.
        ReleasePortForBootloader();
        state_ = SESSION_IDLE;
        break;
    case SESSION_IDENT_FIRST:
    case SESSION_PROGRAM:
        // The first copy goes into reference_ for the comparison with the second. The increment
        // relies on each second read being numbered directly after its first.
        std::ranges::copy(rx(0, IDENT_BLOCK_SIZE), reference_.begin());
        ++state_;
        break;
    case SESSION_IDENT_SECOND:
    case SESSION_PROGRAM_IDENT_SECOND:
        compareIdentity();
        break;
    case SESSION_READ:
        std::ranges::copy(rx(0, RS_LEN_EXE), reference_.begin());
        state_ = SESSION_READ_SECOND;
        break;
    case SESSION_READ_SECOND:
        compareRead();
        break;
    case SESSION_VERIFY:
        compareVerify();
        break;
    case SESSION_PROGRAM_WRITE:
        state_ = SESSION_PROGRAM_READ_BACK;
        break;
    case SESSION_PROGRAM_READ_BACK:
        compareReadBack();
        break;
    default:
        if (inRange(state_, SESSION_REFERENCE_FIRST, REFERENCE_QUARTERS)) {
            const int q = state_ - SESSION_REFERENCE_FIRST;
            const auto [first, end] = quarter(q);
            std::ranges::copy(rx(first, end), reference_.begin() + first);
            // The poll before the next quarter, or before the second pass.
            state_ = q + 1 < REFERENCE_QUARTERS ? SESSION_REFERENCE_FIRST_POLL + q + 1
                                                : SESSION_REFERENCE_SECOND_POLL;
        } else if (inRange(state_, SESSION_REFERENCE_SECOND, REFERENCE_QUARTERS)) {
            compareQuarter();
        } else if (isReferencePoll(state_)) {
            // This needs each group of polls to be numbered REFERENCE_QUARTERS after the reads it
            // belongs to.
            state_ -= REFERENCE_QUARTERS; // the quarter read it stands before
        }
        break;
    }
    // Freed last, after the handlers have taken what they need from the receive buffer.
    link_.FreeJob();
}

std::string DeviceSession::versionMismatchText(int major, int minor) const
{
    // With equal major numbers only the subversion differs, which has a message of its own.
    // Subversions are padded to two digits, so 7 appears as .07.
    return host_.messageText(major == OWN_DEVICE_TYPE ? MSG_SUBVERSION_MISMATCH
                                                      : MSG_VERSION_MISMATCH) +
           PrintfText("  PC-%d.%02d, IGN-%d.%02d", OWN_DEVICE_TYPE, PROGRAM_SUBVERSION, major,
                      minor);
}

void DeviceSession::takeMonitorFrame()
{
    unitFrame_.setReply(rx(0, MonitorFrame::DATA_SIZE));
    unitFrameTaken_ = true;
    // Each frame brings the unit's current storing time, which showSaving uses after a
    // programming.
    savingCountdown_ = unitFrame_.Monw(mon::MONW_SAVING_MS);
    const int major = unitFrame_.Monb(mon::MONB_VERSION_MAJOR);
    const int minor = unitFrame_.Monb(mon::MONB_VERSION_MINOR);
    if (major == OWN_DEVICE_TYPE && minor == PROGRAM_SUBVERSION) {
        connectionState_ = UNIT_CONNECTED;
        unitVersionText_ = VersionKeyText(major, minor);
    } else {
        connectionState_ = UNIT_VERSION_MISMATCH;
        unitVersionText_ = versionMismatchText(major, minor);
    }
    statusHost_.showStatusText(StatusSlots::SLOT_CONNECTION, std::nullopt, KEEP_EXPIRY, clNone,
                               clNone, HIDE_CONNECTION_PRIORITY);
    host_.connectionTextChanged();
    UpdateMonitor();
}

void DeviceSession::dispatch()
{
    // attempts_ counts within one sequence, so a new one starts from 0.
    attempts_ = 0;
    // A Program before it may have written every changed byte already.
    if (!requests_.empty() && requests_.front() == SESSION_PROGRAM_CHANGED &&
        params_.changedMarks.none()) {
        requests_.erase(requests_.begin());
    }
    if (!requests_.empty()) {
        // A request code is itself the first state of its sequence. programAll_ remembers which
        // kind of programming it was, since state_ has moved on by the time startWrite needs to
        // know.
        state_ = requests_.front();
        requests_.erase(requests_.begin());
        programAll_ = state_ == SESSION_PROGRAM;
    } else if (clock_.ticks() - lastPollTick_ >= POLL_TICKS) {
        // Reached only with no request waiting, so the user's requests go before the plain poll.
        lastPollTick_ = clock_.ticks();
        state_ = SESSION_MONITOR_POLL;
    }
}

void DeviceSession::startJob()
{
    switch (state_) {
    case SESSION_MONITOR_POLL:
        StartMonitorPoll(link_, testCommandBits_);
        return;
    case SESSION_IDENT_FIRST:
    case SESSION_PROGRAM:
        // Counted when the first read of a pair starts; the second read shares the count. A start
        // repeated after a failed job counts as well.
        ++attempts_;
        [[fallthrough]];
    case SESSION_IDENT_SECOND:
    case SESSION_PROGRAM_IDENT_SECOND:
        showResult(REFERENCE_READ_TEXT, clBtnFace);
        startGauge();
        startJobOf(JOB_IDENT, 0, IDENT_BLOCK_SIZE, READ_FLAGS);
        return;
    case SESSION_READ:
        ++attempts_;
        // Otherwise showSaving could still report an earlier programming while the read is under
        // way.
        programDone_ = false;
        params_.currentFile.clear();
        statusHost_.updateWindowTitle();
        showResult(READ_TEXT, clBtnFace);
        startGauge();
        startJobOf(JOB_READ, 0, RS_LEN_EXE, READ_FLAGS);
        return;
    case SESSION_VERIFY:
        // A verify compares a single read with the PC set, so each start of that read is an
        // attempt. SESSION_READ_SECOND enters below the count because SESSION_READ has counted
        // already.
        ++attempts_;
        [[fallthrough]];
    case SESSION_READ_SECOND:
        showResult(VERIFY_TEXT, clBtnFace);
        startGauge();
        startJobOf(JOB_READ, 0, RS_LEN_EXE, READ_FLAGS);
        return;
    case SESSION_PROGRAM_WRITE:
        startWrite();
        return;
    case SESSION_PROGRAM_READ_BACK:
        startReadBack();
        return;
    case SESSION_RESET:
    case SESSION_RESET_RELEASE:
        startReset();
        return;
    default:
        break;
    }
    if (isReferencePoll(state_)) {
        StartMonitorPoll(link_, testCommandBits_);
    } else if (inRange(state_, SESSION_REFERENCE_FIRST, REFERENCE_QUARTERS) ||
               inRange(state_, SESSION_REFERENCE_SECOND, REFERENCE_QUARTERS)) {
        // Counted at the first quarter alone, because a mismatch repeats the whole reference read
        // and not one quarter.
        if (state_ == SESSION_REFERENCE_FIRST) {
            ++attempts_;
        }
        showResult(REFERENCE_READ_TEXT, clBtnFace);
        // Both passes map to the same four ranges. The modulo needs the second pass to be numbered
        // a multiple of REFERENCE_QUARTERS after the first.
        const auto [first, end] = quarter((state_ - SESSION_REFERENCE_FIRST) % REFERENCE_QUARTERS);
        startJobOf(JOB_READ, first, end, READ_FLAGS);
    }
}

void DeviceSession::startJobOf(int job, int first, int end, int flags)
{
    // Kept for showJobProgress. StartJob takes a start and a length, so the range 300..600 is
    // passed on as 300 and 300.
    rangeFirst_ = first;
    rangeEnd_ = end;
    link_.StartJob(job, first, end - first, flags);
}

void DeviceSession::startWrite()
{
    // The unit's image before the write counts only for the first start of
    // this programming: a repeated write finds it already marked unknown.
    if (attempts_ == 0) {
        unitKnownBeforeWrite_ = params_.unitImage.valid;
    }
    ++attempts_;
    // Whatever an earlier programming verified, this write has not been yet.
    programDone_ = false;
    showResult(PROGRAM_TEXT, clBtnFace);
    startGauge();

    // A copy, so that compareReadBack checks against what was sent even if the set is edited on
    // the PC during the transfer.
    written_ = params_.image;
    if (programAll_) {
        writeMarks_.set();
    } else {
        writeMarks_ = params_.changedMarks;
    }
    // A full write makes the whole unit image known. A partial one does so only if the image was
    // known before, since the bytes it leaves out are not read.
    unitKnownAfterSaving_ = programAll_ || unitKnownBeforeWrite_;
    // Unknown from here until showSaving sets it again: a write that breaks off midway must not
    // leave the old image standing as the unit's content.
    params_.unitImage.valid = false;
    CompareUnitAndPc(params_, statusHost_);

    std::ranges::copy(written_.bytes, link_.txData().begin());
    const std::span<std::uint8_t> marks = link_.marks();
    for (int i = 0; i < RS_LEN_EXE; ++i) {
        marks[static_cast<std::size_t>(i)] = writeMarks_.test(static_cast<std::size_t>(i)) ? 1 : 0;
    }
    transferred_.reset();
    const SearchSlot& connection = link_.connection();
    for (const JobChunk& chunk : JobChunks(marks, 0, RS_LEN_EXE, connection.parser.protocol(),
                                           connection.unit.dataBytesPerFrame())) {
        // Chunks travel whole, so bytes without a mark may go along, and transferred_ records them
        // too. A chunk of 20 bytes at 1040 counts up to 1049, as the image ends there.
        for (int i = chunk.first; i < std::min(chunk.first + chunk.length, RS_LEN_EXE); ++i) {
            transferred_.set(static_cast<std::size_t>(i));
        }
    }
    // No flags: the send data and marks filled in above must stand as they are.
    startJobOf(JOB_WRITE, 0, RS_LEN_EXE, 0);
}

void DeviceSession::startReadBack()
{
    showResult(VERIFY_TEXT, clBtnFace);
    // The read back takes the chunks the write took.
    const std::span<std::uint8_t> marks = link_.marks();
    for (int i = 0; i < RS_LEN_EXE; ++i) {
        marks[static_cast<std::size_t>(i)] = writeMarks_.test(static_cast<std::size_t>(i)) ? 1 : 0;
    }
    // JOB_FLAG_MARK is left out because it would take the whole range instead of the marks just
    // set. The send data may be cleared, since written_ holds the bytes to compare with.
    startJobOf(JOB_READ, 0, RS_LEN_EXE, JOB_FLAG_CLEAR_TX);
}

void DeviceSession::startReset()
{
    const std::span<std::uint8_t> tx = link_.txData();
    // Zeroes what an earlier job may have left in this block before the guard bytes go in.
    std::fill_n(tx.begin(), IDENT_BLOCK_SIZE, 0);
    std::ranges::copy(RESET_GUARD, tx.begin() + RESET_GUARD_AT);
    link_.setWReset(W_CMD_RESET, 0);
    // JOB_FLAG_CLEAR_TX is left out here, as the guard bytes have to go out with the command.
    startJobOf(JOB_RESET, 0, 1, JOB_FLAG_MARK);
}

void DeviceSession::showSaving()
{
    if (savingCountdown_ > 0) {
        // Only a verified programming is being stored; after a failed write
        // its error text stays.
        if (programDone_ && link_.jobWord() == JOB_FREE) {
            showResult(SAVING_TEXT, clBtnFace);
            // The gauge rises as the countdown falls: with a quarter of SAVING_FULL_MS left it
            // stands at 75. A countdown above the full time gives a negative value, which is held
            // at 0.
            showGauge(
                std::clamp((SAVING_FULL_MS - savingCountdown_) * 100 / SAVING_FULL_MS, 0, 100));
        }
    } else if (programDone_) {
        // The unit's image counts as known only now that the storing is over. Clearing
        // programDone_ below makes this branch run once per programming.
        params_.unitImage.valid = unitKnownAfterSaving_;
        CompareUnitAndPc(params_, statusHost_);
        programDone_ = false;
        showResult(PROGRAM_OK_TEXT, clBtnFace);
        showGauge(100);
    }
}

void DeviceSession::compareIdentity()
{
    const std::span<const std::uint8_t> copy = rx(0, IDENT_BLOCK_SIZE);
    const bool program = state_ == SESSION_PROGRAM_IDENT_SECOND;
    if (!std::equal(copy.begin(), copy.end(), reference_.begin())) {
        // attempts_ is 1 after the first start, so the first mismatch begins the pair of reads
        // again and the next one gives up.
        if (attempts_ >= 2) {
            showResult(REFERENCE_READ_ERROR_TEXT, clBtnFace);
            failGauge();
            state_ = SESSION_IDLE;
        } else {
            showGauge(0);
            state_ = program ? SESSION_PROGRAM : SESSION_IDENT_FIRST;
        }
        return;
    }
    std::ranges::copy(copy, identBlock_.begin());
    DecodeIdentBlock(identBlock_, identityTexts_);
    ValidateParams(params_);
    host_.loadActivePage();
    const int major = identBlock_[IDENT_VERSION_MAJOR];
    const int minor = identBlock_[IDENT_VERSION_MINOR];
    if (major != OWN_DEVICE_TYPE || minor != PROGRAM_SUBVERSION) {
        // The unit stays connected and is still polled, but the waiting requests go.
        // versionRefused_ makes PostRequest turn down program-changed requests until the next
        // connection; a full Program may be asked for, as it reads the identity first.
        state_ = SESSION_IDLE;
        versionRefused_ = true;
        requests_.clear();
        failGauge();
        message_ = versionMismatchText(major, minor);
        return;
    }
    // The unit image becomes known only once the reference read has filled it.
    attempts_ = 0;
    // attempts_ is 0 at this point, which startWrite takes as the sign of the first start of this
    // programming.
    state_ = program ? SESSION_PROGRAM_WRITE : SESSION_REFERENCE_FIRST_POLL;
}

void DeviceSession::compareQuarter()
{
    const int q = state_ - SESSION_REFERENCE_SECOND;
    const auto [first, end] = quarter(q);
    const std::span<const std::uint8_t> second = rx(first, end);
    if (!std::equal(second.begin(), second.end(), reference_.begin() + first)) {
        if (attempts_ < 2) {
            showGauge(REFERENCE_RESTART_GAUGE);
            state_ = SESSION_REFERENCE_FIRST_POLL; // the whole reference read again
        } else {
            showResult(REFERENCE_READ_ERROR_TEXT, clBtnFace);
            failGauge();
            state_ = SESSION_IDLE;
        }
        return;
    }
    // Quarters are filled in one by one as they are confirmed. The image is declared valid after
    // the fourth, because until then part of it may come from an older read.
    std::ranges::copy(second, params_.unitImage.image.bytes.begin() + first);
    if (q + 1 < REFERENCE_QUARTERS) {
        state_ = SESSION_REFERENCE_SECOND_POLL + q + 1;
        return;
    }
    params_.unitImage.valid = true;
    CompareUnitAndPc(params_, statusHost_);
    showResult(REFERENCE_READ_OK_TEXT, clBtnFace);
    showGauge(100);
    state_ = SESSION_IDLE;
}

void DeviceSession::compareRead()
{
    const std::span<const std::uint8_t> second = rx(0, RS_LEN_EXE);
    if (!std::equal(second.begin(), second.end(), reference_.begin())) {
        if (attempts_ < 2) {
            showGauge(0);
            state_ = SESSION_READ;
        } else {
            showResult(VERIFY_ERROR_TEXT, clBtnFace);
            failGauge();
            state_ = SESSION_IDLE;
        }
        return;
    }
    // PC and unit hold the same bytes from here on, so no byte is left to program.
    params_.changedMarks.reset();
    std::ranges::copy(second, params_.image.bytes.begin());
    host_.endNewInstallation();
    // Taken from the PC set, so it has to follow the copy above.
    params_.unitImage = {params_.image, true};
    CompareUnitAndPc(params_, statusHost_);
    host_.recordParamChange();
    ValidateParams(params_);
    host_.loadActivePage();
    showResult(VERIFY_OK_TEXT, clBtnFace);
    showGauge(100);
    ValidateParams(params_);
    host_.loadActivePage();
    host_.pcSetInUnit(params_.image);
    state_ = SESSION_IDLE;
}

void DeviceSession::compareVerify()
{
    const std::span<const std::uint8_t> read = rx(0, RS_LEN_EXE);
    // The read is compared with the PC set as it stands now and not with a copy, so an edit made
    // during the read counts as a difference.
    bool same = true;
    for (int i = 0; i < RS_LEN_EXE; ++i) {
        same = same && (i == RESERVED_BYTE || read[static_cast<std::size_t>(i)] ==
                                                  params_.image.bytes[static_cast<std::size_t>(i)]);
    }
    if (same) {
        showResult(VERIFY_OK_TEXT, clBtnFace);
        showGauge(100);
        state_ = SESSION_IDLE;
    } else if (attempts_ < 2) {
        // state_ stays SESSION_VERIFY, and startJob counts the new attempt.
        showGauge(0); // the read starts again
    } else {
        showResult(VERIFY_ERROR_TEXT, clBtnFace);
        failGauge();
        state_ = SESSION_IDLE;
    }
}

void DeviceSession::compareReadBack()
{
    // Every byte the write carried must have come back as written.
    const std::span<const std::uint8_t> read = rx(0, RS_LEN_EXE);
    // Bytes outside transferred_ are passed over: the read back did not fetch them.
    bool same = true;
    for (std::size_t i = 0; i < RS_LEN_EXE; ++i) {
        same = same && (!transferred_.test(i) || read[i] == written_.bytes[i]);
    }
    if (!same) {
        if (attempts_ < 2) {
            showGauge(0);
            // The repeat goes through startWrite again, which takes the PC set and its marks
            // afresh.
            state_ = SESSION_PROGRAM_WRITE;
        } else {
            showResult(VERIFY_ERROR_TEXT, clBtnFace);
            failGauge();
            state_ = SESSION_IDLE;
        }
        return;
    }
    // The unit now holds what was written; a byte changed on the PC since
    // stays marked for the next programming.
    for (std::size_t i = 0; i < RS_LEN_EXE; ++i) {
        if (transferred_.test(i)) {
            params_.unitImage.image.bytes[i] = written_.bytes[i];
            // If a byte was written as 20 and changed to 25 on the PC meanwhile, the unit image
            // gets 20 and the mark stays, so that a later program-changed request sends the 25.
            if (params_.image.bytes[i] == written_.bytes[i]) {
                params_.changedMarks.reset(i);
            }
        }
    }
    // Reported after a full write alone, where each byte of written_ has been read back.
    if (programAll_) {
        host_.pcSetInUnit(written_);
    }
    showResult(VERIFY_OK_TEXT, clBtnFace);
    showGauge(100);
    state_ = SESSION_IDLE;
    programDone_ = true;
    // With 0 here, showSaving would report success at the end of this same step, before the unit
    // had stored anything.
    savingCountdown_ = 1; // until the unit reports its storing time
}

void DeviceSession::showResult(const char* text, TColor background)
{
    statusHost_.showStatusText(StatusSlots::SLOT_RESULT, text, RESULT_SHOWN_MS, clNone, background,
                               RESULT_PRIORITY);
}

void DeviceSession::showGauge(int position)
{
    host_.setProgressGauge({position, std::nullopt, false});
}

void DeviceSession::startGauge()
{
    host_.setProgressGauge({0, clAqua, true});
}

void DeviceSession::failGauge()
{
    host_.setProgressGauge({100, clRed, false});
}

void DeviceSession::showNoConnection()
{
    statusHost_.showStatusText(StatusSlots::SLOT_CONNECTION, NO_CONNECTION_TEXT, UNTIL_REPLACED,
                               clBlack, clRed, NO_CONNECTION_PRIORITY);
}

void DeviceSession::ReleasePortForBootloader()
{
    if (!link_.linkEnabled()) {
        return;
    }
    // Switched off before the connection is closed, so that CloseDeviceConnection does not show
    // the "no connection" text for a port that is merely lent. The port number is noted while the
    // link still knows it.
    link_.setLinkEnabled(false);
    releasedPort_ = link_.connectedPort();
    CloseDeviceConnection();
    statusHost_.updateWindowTitle();
}

void DeviceSession::RetakePortFromBootloader()
{
    if (link_.linkEnabled()) {
        return;
    }
    // With the link enabled the search runs again. In automatic mode it starts at ComPortAuto,
    // which connect set to the port of the last connection.
    link_.setLinkEnabled(true);
    releasedPort_ = -1;
    statusHost_.updateWindowTitle();
}

void DeviceSession::CloseDeviceConnection()
{
    link_.Disconnect();
    requests_.clear();
    // While the port is lent, the COM label tells so instead.
    if (link_.linkEnabled()) {
        showNoConnection();
    }
    // What was read from this unit says nothing about the next one to connect.
    params_.unitImage.valid = false;
    CompareUnitAndPc(params_, statusHost_);
    connectionState_ = UNIT_NOT_CONNECTED;
    host_.connectionTextChanged();
    UpdateMonitor();
}

void DeviceSession::HandlePortShareMessage(int port, std::uint32_t code)
{
    const int connected = link_.connectedPort();
    // Without a connection the port reads 0, so the first test keeps a message for port 0 from
    // matching.
    if (connected != 0 && port == connected) {
        if (code == platform::PORTSHARE_RELEASE) {
            ReleasePortForBootloader();
            host_.applyLanguage();
        } else if (code == platform::PORTSHARE_RESET_RELEASE) {
            // The reset needs a job of its own, so it is queued, and takeResult lends the port
            // when that job is done. A plain release takes effect at once and drops whatever was
            // running.
            PostRequest(SESSION_RESET_RELEASE);
        }
    }
    // -1 stands for no lent port. Messages about other ports are ignored, since each tool instance
    // may announce its own.
    if (releasedPort_ >= 0 && port == releasedPort_ && code == platform::PORTSHARE_RETAKE) {
        RetakePortFromBootloader();
        host_.applyLanguage();
    }
}

bool DeviceSession::monitorLive() const
{
    return link_.connectedPort() != 0 || host_.playbackLive();
}

void DeviceSession::UpdateMonitor()
{
    if (link_.connectedPort() == 0) {
        unitFrame_.clear(); // a unit that connects again starts afresh
        unitFrameTaken_ = false;
    }
    // A playback shows the recording's frames alone; otherwise the unit's,
    // cleared while none is connected.
    if (!host_.playbackLive()) {
        frame_ = unitFrame_;
    }
    // A result of 0 means that there is no calibration value to post.
    if (const int value = UpdateLiveValues(frame_, host_.serviceMode(), live_)) {
        host_.postCalibrationValue(value);
    }
    // Program asks about the bike the unit holds: with a unit connected its
    // own frame tells, whatever a playback shows, and before its first frame
    // nothing does (not bike 0).
    if (link_.connectedPort() != 0 || !host_.playbackLive()) {
        // During a playback without a unit this line is skipped and the bike code stays as it is.
        live_.unitBikeCode = unitFrameTaken_ ? unitFrame_.Monb(mon::MONB_BIKE_CODE) : -1;
    }
    host_.monitorChanged(monitorView());
    const bool signal = frame_.bit(mon::MONB_PICKUPS, mon::PickupSignalBit(1));
    // The pages are updated when the bit changes and not with each frame.
    if (signal != secondPickupSignal_) {
        secondPickupSignal_ = signal;
        host_.updatePagesVisibility();
    }
}

MonitorView DeviceSession::monitorView() const
{
    const MonitorContext context{
        monitorLive(),       link_.connectedPort() != 0,
        host_.serviceMode(), params_,
        identityTexts_,      [this](int number) { return host_.messageText(number); }};
    return DescribeMonitor(frame_, live_, context);
}

std::span<const std::uint8_t> DeviceSession::rx(int first, int end) const
{
    // This is a view and not a copy, so callers copy what must outlast the next job. subspan does
    // not check its arguments: first may not exceed end, and end may not exceed the size of the
    // receive buffer.
    return link_.rxData().subspan(static_cast<std::size_t>(first),
                                  static_cast<std::size_t>(end - first));
}
