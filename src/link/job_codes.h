#pragma once

// The job word: the one cell through which the device session hands a job to
// the serial worker and gets the outcome back.
constexpr int JOB_FREE = 0; // no job; a new one is accepted
constexpr int JOB_WRITE = 17;
constexpr int JOB_READ = 18;
constexpr int JOB_MONITOR = 35;
constexpr int JOB_RESET = 65;
constexpr int JOB_IDENT = 66;
constexpr int JOB_FAILED = 132; // set by the worker: a frame failed all its tries
constexpr int JOB_DONE = 136;   // set by the worker: every chunk done

constexpr bool IsJobCode(int word)
{
    return word == JOB_WRITE || word == JOB_READ || word == JOB_MONITOR || word == JOB_RESET ||
           word == JOB_IDENT;
}

// Flags of CCOMCOM::StartJob.
constexpr int JOB_FLAG_MARK = 1;       // mark every byte of the range
constexpr int JOB_FLAG_CLEAR_TX = 2;   // zero the TX data of the range
constexpr int JOB_FLAG_SINGLE_TRY = 4; // one try per frame instead of three
