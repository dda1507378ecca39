#pragma once

#include <pthread.h>
#include <sched.h>

#include <functional>
#include <memory>

// A thread for work handed off while this thread goes on with its own. It
// starts on another processor than the one that makes it: left to itself, the
// scheduler often queues a new thread behind the one that made it until that
// one's time slice ends, milliseconds later, while other processors are idle.
// Once running, the thread may go to any processor again. Joined when
// destroyed; throws std::system_error where no thread can be had.
class TSideThread {
public:
    explicit TSideThread(std::function<void()> work);
    ~TSideThread();
    TSideThread(const TSideThread&) = delete;
    TSideThread& operator=(const TSideThread&) = delete;

    void Join();

private:
    struct TStart {
        std::function<void()> Work;
        // The processors the thread may run on once it has started.
        cpu_set_t Allowed;
        bool KnownAllowed;
    };

    static void* Run(void* start);

    std::unique_ptr<TStart> FStart;
    pthread_t FThread {};
    bool FJoinable = false;
};
