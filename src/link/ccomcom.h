#pragma once

#include "link/ccomsearch.h"
#include "link/job_codes.h"
#include "link/job_frames.h"
#include "link/w_frame.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <thread>

// The serial link the main window embeds: the connection search plus the
// job engine. The device session on the GUI thread hands over one job at a
// time through the job word; a worker thread cuts it into frames of the
// connected protocol, sends them through the connection's parser and port,
// checks every reply, tries each frame again on a missing or wrong reply and
// ends the job done or failed. A reply to another frame than the one in
// flight (a late one to an earlier frame) costs no try: it is dropped, and
// the frame waits on for its own within its time. A late reply to an earlier
// try of the same frame answers the same request and is taken.
//
// Hand-offs, all without locks: StartJob writes the job fields first and the
// job code last (release), the worker reads them after seeing the code
// (acquire); the worker stores RX data before it sets JOB_DONE or JOB_FAILED
// (release), the session reads them after seeing that. The worker state is
// written by both sides; the writes that can collide (the worker leaving
// "sending" or "await reply" and the GUI thread's time-out of the same try)
// are compare-and-swaps, so whichever comes first wins and the other is not
// lost.
class CCOMCOM : public CCOMSEARCH {
public:
    // Bytes of a job's block. An IGN block may run up to one frame past the
    // job's end, so the buffers are that much longer.
    static constexpr int JOB_BUFFER_SIZE = 8000;
    static constexpr int JOB_BUFFER_SLACK = 300;
    static constexpr std::uint32_t REPLY_LIMIT_MS = 200;
    static constexpr int MAX_TRIES = 3;
    // The worker thread's name (at most 15 characters).
    static constexpr const char* JOB_WORKER_NAME = "job worker";

    static constexpr int WORKER_IDLE = 0; // no connection
    static constexpr int WORKER_NEXT_CHUNK = 1;
    static constexpr int WORKER_SENDING = 2;
    static constexpr int WORKER_AWAIT_REPLY = 3;
    static constexpr int WORKER_RETRY = 4;

    // Starts the worker; it runs until the object is destroyed.
    explicit CCOMCOM(platform::SerialPorts& serialPorts, const TickClock& clock = programClock());
    // Stops and joins the worker, then the port threads.
    ~CCOMCOM();

    // Takes a job while the job word is JOB_FREE; false otherwise. A negative
    // first counts as 0. A job the connected protocol cannot carry out (a
    // range past the buffers, an IGN block without a request code of its own,
    // an IGN identity read longer than one frame) is taken and fails at once.
    bool StartJob(int code, int first, int length, int flags);

    // Once per timer tick: the search, starting and stopping the worker with
    // the connection, and the time-out of a try: a frame not handed over or
    // not answered within REPLY_LIMIT_MS is tried again.
    void Poll();

    // Ends the connection; the search starts again.
    void Disconnect();

    int jobWord() const { return jobWord_.load(std::memory_order_acquire); }
    // The session, after taking a JOB_DONE or JOB_FAILED: the word is free again.
    void FreeJob();
    // The job that ended last; valid once the job word is JOB_DONE or JOB_FAILED.
    int lastFinishedJob() const { return lastFinishedJob_; }
    // The first byte of the chunk in flight, for the progress gauge.
    int currentIndex() const { return currentIndex_.load(std::memory_order_relaxed); }
    int workerState() const { return workerState_.load(std::memory_order_acquire); }

    // Job data, indexed like the unit's block. The session writes TX data and
    // marks only while no job runs and reads RX data only after one ended.
    std::span<std::uint8_t> txData() { return tx_; }
    std::span<std::uint8_t> marks() { return marks_; }
    std::span<const std::uint8_t> rxData() const { return rx_; }

    // The W reset request of the next reset job.
    void setWReset(int command, int dataLength);

private:
    using JobBuffer = std::array<std::uint8_t, JOB_BUFFER_SIZE + JOB_BUFFER_SLACK>;

    void WorkerLoop();
    // True when the next pass should follow without waiting.
    bool runPass(int job);
    void retry(int job);
    void awaitReply(int job);
    void pumpFrame();
    void nextChunk(int job);
    // Starts the frame in the parser's outgoing buffer from its first byte.
    void sendFrame();
    // Ends the job unless the GUI thread took the word back meanwhile.
    void finishJob(int job, int outcome);
    JobFrameSpec frameSpec(int job) const;
    CCOM& connectedLine() { return port(connection_.port); }

    // Takes the job word back and waits until the worker is out of its
    // pass, so that the connection may be changed.
    void parkWorker();

    std::thread worker_;
    std::atomic<int> workerState_{WORKER_IDLE};
    std::atomic<int> jobWord_{JOB_DONE};
    std::atomic<bool> inPass_{false};
    std::atomic<int> currentIndex_{0};
    std::atomic<std::uint32_t> frameTime_{0}; // LinkTimeMs when the current try began
    int lastFinishedJob_ = JOB_DONE;
    int wResetCommand_ = W_CMD_RESET;
    int wResetLength_ = 0;
    int jobEnd_ = 0;
    int maxTries_ = MAX_TRIES;
    int retryCount_ = 0;
    JobChunk chunk_{};
    JobBuffer tx_{};
    JobBuffer marks_{};
    JobBuffer rx_{};
};
