#include "link/ccomcom.h"

#include <algorithm>
#include <pthread.h>

namespace {

// Within a job the worker looks at its state at least this often; it is
// woken sooner by the port thread moving bytes and by the time-out of a try.
// Without a job it sleeps until StartJob or the end of the link wakes it.
constexpr int JOB_WAIT_MS = 50;

} // namespace

CCOMCOM::CCOMCOM(platform::SerialPorts& serialPorts, const TickClock& clock)
    : CCOMSEARCH(serialPorts, clock)
{
    worker_ = std::thread(&CCOMCOM::WorkerLoop, this);
    // Named so that profilers and the process's thread list tell it apart.
    ::pthread_setname_np(worker_.native_handle(), JOB_WORKER_NAME);
}

CCOMCOM::~CCOMCOM()
{
    stop_.store(true, std::memory_order_release);
    linkActivity_.raise();
    worker_.join();
}

bool CCOMCOM::StartJob(int code, int first, int length, int flags)
{
    if (!IsJobCode(code) || jobWord_.load(std::memory_order_acquire) != JOB_FREE) {
        return false;
    }
    first = std::max(first, 0);
    const long long end = static_cast<long long>(first) + length;
    if (end > JOB_BUFFER_SIZE || !JobFitsProtocol(code, first, static_cast<int>(end),
                                                  connection_.parser.protocol(), JOB_BUFFER_SIZE)) {
        lastFinishedJob_ = code;
        jobWord_.store(JOB_FAILED, std::memory_order_release);
        return true;
    }
    currentIndex_.store(first, std::memory_order_relaxed);
    jobEnd_ = static_cast<int>(end);
    retryCount_ = 0;
    for (int i = first; i < jobEnd_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (flags & JOB_FLAG_CLEAR_TX) {
            tx_[at] = 0;
        }
        // Without the flag the caller's own marks stand.
        if (flags & JOB_FLAG_MARK) {
            marks_[at] = 1;
        }
        rx_[at] = 0;
    }
    maxTries_ = (flags & JOB_FLAG_SINGLE_TRY) ? 1 : MAX_TRIES;
    jobWord_.store(code, std::memory_order_release);
    linkActivity_.raise();
    return true;
}

void CCOMCOM::Poll()
{
    SearchStep();
    const bool linked = connectedPort_ != 0 && linkEnabled();
    const int state = workerState_.load(std::memory_order_acquire);
    if (state == WORKER_IDLE && linked) {
        parkWorker();
        connection_.parser.setOutgoingLength(0);
        connection_.parser.restartOutgoing();
        workerState_.store(WORKER_NEXT_CHUNK, std::memory_order_release);
    } else if (!linked) {
        if (state != WORKER_IDLE || jobWord_.load(std::memory_order_acquire) != JOB_FREE) {
            parkWorker();
        }
    } else if ((state == WORKER_SENDING || state == WORKER_AWAIT_REPLY) &&
               clock_.linkTimeMs() - frameTime_.load(std::memory_order_acquire) > REPLY_LIMIT_MS) {
        // A frame the port never takes (it closed or hangs) costs a try like
        // a reply that never comes: the job fails instead of waiting for ever.
        int current = state;
        if (workerState_.compare_exchange_strong(current, WORKER_RETRY,
                                                 std::memory_order_acq_rel)) {
            linkActivity_.raise();
        }
    }
}

void CCOMCOM::Disconnect()
{
    if (connectedPort_ == 0) {
        return;
    }
    parkWorker();
    connection_.parser.Reset();
    ClosePort(connectedPort_);
    connectedPort_ = 0;
    portListChanged_ = true;
}

void CCOMCOM::FreeJob()
{
    int word = jobWord_.load(std::memory_order_acquire);
    if (word == JOB_DONE || word == JOB_FAILED) {
        jobWord_.compare_exchange_strong(word, JOB_FREE, std::memory_order_acq_rel);
    }
}

void CCOMCOM::setWReset(int command, int dataLength)
{
    wResetCommand_ = command;
    wResetLength_ = dataLength;
}

void CCOMCOM::parkWorker()
{
    // Either the worker sees the free word before it starts a pass, or we
    // see it inside one and wait: both sides use sequentially consistent
    // order for this pair of words.
    jobWord_.store(JOB_FREE, std::memory_order_seq_cst);
    while (inPass_.load(std::memory_order_seq_cst)) {
        std::this_thread::yield();
    }
    // A pass that ended meanwhile may have left its own state behind.
    workerState_.store(WORKER_IDLE, std::memory_order_release);
}

void CCOMCOM::WorkerLoop()
{
    while (!stop_.load(std::memory_order_acquire)) {
        inPass_.store(true, std::memory_order_seq_cst);
        const int job = jobWord_.load(std::memory_order_seq_cst);
        const bool goOn = IsJobCode(job) && runPass(job);
        inPass_.store(false, std::memory_order_release);
        if (!goOn) {
            linkActivity_.wait(IsJobCode(job) ? JOB_WAIT_MS : platform::WakeEvent::NO_LIMIT);
        }
    }
}

bool CCOMCOM::runPass(int job)
{
    const int stateBefore = workerState_.load(std::memory_order_acquire);
    if (workerState_.load(std::memory_order_acquire) == WORKER_RETRY) {
        retry(job);
    }
    if (workerState_.load(std::memory_order_acquire) == WORKER_AWAIT_REPLY) {
        awaitReply(job);
    }
    if (workerState_.load(std::memory_order_acquire) == WORKER_SENDING) {
        pumpFrame();
    }
    // Only while a job is on: the one of this pass may have just ended.
    const int current = jobWord_.load(std::memory_order_acquire);
    if (workerState_.load(std::memory_order_acquire) == WORKER_NEXT_CHUNK && IsJobCode(current)) {
        nextChunk(current);
    }
    // A pass that moved the job on, or left bytes of a reply unread, is
    // followed at once by the next.
    const int stateAfter = workerState_.load(std::memory_order_acquire);
    return stateAfter != stateBefore ||
           (stateAfter == WORKER_AWAIT_REPLY && connectedLine().ring.size() > 0);
}

void CCOMCOM::retry(int job)
{
    if (++retryCount_ >= maxTries_) {
        workerState_.store(WORKER_NEXT_CHUNK, std::memory_order_release);
        finishJob(job, JOB_FAILED);
        return;
    }
    sendFrame();
}

void CCOMCOM::awaitReply(int job)
{
    CCOM& line = connectedLine();
    if (!connection_.parser.ParseBytes(line.ring)) {
        return;
    }
    const ReplyCheck check =
        CheckJobReply(frameSpec(job), chunk_, connection_.parser.receivedFrame(), tx_);
    int awaiting = WORKER_AWAIT_REPLY;
    if (check.verdict == ReplyVerdict::Fail) {
        workerState_.compare_exchange_strong(awaiting, WORKER_RETRY, std::memory_order_acq_rel);
        return;
    }
    // A reply after the time-out has been flagged is too late: that try failed.
    if (check.verdict == ReplyVerdict::Accept &&
        workerState_.compare_exchange_strong(awaiting, WORKER_NEXT_CHUNK,
                                             std::memory_order_acq_rel)) {
        std::copy(check.data.begin(), check.data.end(), rx_.begin() + chunk_.first);
        currentIndex_.store(chunk_.first + chunk_.length, std::memory_order_relaxed);
        retryCount_ = 0;
    }
}

void CCOMCOM::pumpFrame()
{
    connection_.parser.PumpTx(connectedLine().send);
    if (connection_.parser.outgoingRemaining() == 0) {
        int sending = WORKER_SENDING;
        workerState_.compare_exchange_strong(sending, WORKER_AWAIT_REPLY,
                                             std::memory_order_acq_rel);
    }
}

void CCOMCOM::nextChunk(int job)
{
    const int protocol = connection_.parser.protocol();
    const int from = currentIndex_.load(std::memory_order_relaxed);
    const std::optional<JobChunk> chunk =
        IsWProtocol(protocol)
            ? NextWChunk(marks_, from, jobEnd_, connection_.unit.dataBytesPerFrame())
            : NextIgnChunk(marks_, from, jobEnd_, IgnDataSize(protocol));
    if (!chunk) {
        finishJob(job, JOB_DONE);
        return;
    }
    chunk_ = *chunk;
    currentIndex_.store(chunk_.first, std::memory_order_relaxed);
    const JobFrameSpec spec = frameSpec(job);
    const int size = BuildJobFrame(spec, chunk_, tx_, connection_.parser.outgoingBuffer());
    connection_.parser.setOutgoingLength(size);
    sendFrame();
}

void CCOMCOM::sendFrame()
{
    // Bytes already waiting (a try that timed out, a monitor poll answered
    // twice, the search's second probe) stay in the ring: a reply still on
    // its way when the frame goes out would otherwise lose its start, and
    // its rest could pass for a frame. Parsed whole, a late reply to another
    // frame is dropped by its code.
    connection_.parser.restartOutgoing();
    frameTime_.store(clock_.linkTimeMs(), std::memory_order_release);
    workerState_.store(WORKER_SENDING, std::memory_order_release);
}

void CCOMCOM::finishJob(int job, int outcome)
{
    lastFinishedJob_ = job;
    jobWord_.compare_exchange_strong(job, outcome, std::memory_order_acq_rel);
}

JobFrameSpec CCOMCOM::frameSpec(int job) const
{
    return {job, connection_.parser.protocol(), expectedTypeWord(), wResetCommand_, wResetLength_};
}
