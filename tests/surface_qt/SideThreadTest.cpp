// A side thread does its work once, is done with it when joined, and once
// started may run on every processor its maker may, the maker's own included.

#include "surface/qt/SideThread.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <thread>

namespace {

TEST(SideThreadTest, RunsItsWorkOnceOnAnotherThread)
{
    int runs = 0;
    std::thread::id where;
    {
        TSideThread thread([&] {
            ++runs;
            where = std::this_thread::get_id();
        });
        thread.Join();
        EXPECT_EQ(runs, 1);
        thread.Join();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_NE(where, std::this_thread::get_id());
}

// Kept off its maker's processor only to start: afterwards it may go back.
TEST(SideThreadTest, MayRunEverywhereOnceStarted)
{
    cpu_set_t maker;
    ASSERT_EQ(sched_getaffinity(0, sizeof maker, &maker), 0);
    cpu_set_t running;
    CPU_ZERO(&running);
    TSideThread thread([&] { sched_getaffinity(0, sizeof running, &running); });
    thread.Join();
    EXPECT_TRUE(CPU_EQUAL(&running, &maker));
}

} // namespace
