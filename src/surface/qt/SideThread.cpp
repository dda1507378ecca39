/*
 * Starts a thread away from the processor its maker runs on, then lets it roam. The constructor
 * records the allowed processors and passes a reduced set as a start attribute; Run restores the
 * full set before it calls the work. Run reads FStart in place, so the object must outlive the
 * thread, which the join in the destructor ensures.
 */
#include "surface/qt/SideThread.h"

#include <system_error>

TSideThread::TSideThread(std::function<void()> work)
    : FStart(std::make_unique<TStart>())
{
    FStart->Work = std::move(work);
    CPU_ZERO(&FStart->Allowed);
    FStart->KnownAllowed = sched_getaffinity(0, sizeof FStart->Allowed, &FStart->Allowed) == 0;
    pthread_attr_t attributes;
    int error = pthread_attr_init(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "thread");
    }
    // Allowed processors 0 to 3 with the maker on 2 leave 0, 1 and 3. With a single one allowed
    // nothing is removed, since the set would become empty.
    cpu_set_t others = FStart->Allowed;
    const int current = sched_getcpu();
    if (FStart->KnownAllowed && current >= 0 && current < CPU_SETSIZE && CPU_ISSET(current, &others)
        && CPU_COUNT(&others) > 1) {
        CPU_CLR(current, &others);
        // Should it fail, the thread merely starts where the scheduler puts it.
        pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    }
    error = pthread_create(&FThread, &attributes, Run, FStart.get());
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "thread");
    }
    FJoinable = true;
}

TSideThread::~TSideThread()
{
    Join();
}

void TSideThread::Join()
{
    if (FJoinable) {
        pthread_join(FThread, nullptr);
        // Clearing the flag makes a second Join, such as the destructor's after an explicit one,
        // do nothing.
        FJoinable = false;
    }
}

void* TSideThread::Run(void* start)
{
    const TStart& what = *static_cast<const TStart*>(start);
    if (what.KnownAllowed) {
        sched_setaffinity(0, sizeof what.Allowed, &what.Allowed);
    }
    what.Work();
    return nullptr;
}
