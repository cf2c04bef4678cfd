/*
 * Checks that ThreadSlots runs at most one thread per numbered slot, each given its own StopEvent,
 * and that stopAll sets every event, waits for the threads and reports a StopResult per slot. A
 * thread that ignores its event is reported as TimedOut and left running, so whatever it captures
 * must outlive the ThreadSlots object. StopEvent is checked as a manual-reset signal that also
 * shows as a readable file descriptor, so I/O threads can wait on it with poll alongside their own
 * descriptors.
 */
#include "app/ThreadSlots.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>

using namespace std::chrono_literals;
using zv::app::StopEvent;
using zv::app::StopResult;
using zv::app::ThreadSlots;

TEST(ThreadSlots, StopAllEndsEveryRunningThreadWellWithinASecond) {
    ThreadSlots slots;
    std::atomic<int> ended{0};
    // Slot 0 waits on the event, slot 8 polls its fd as an I/O thread would; the rest are busy
    // loops that check the flag.
    ASSERT_TRUE(slots.start(ThreadSlots::kDiscoverySlot, [&](StopEvent& stop) {
        // wait returns false on each 1 ms timeout and true once the event is set, so the loop
        // spins only until stopAll signals.
        while (!stop.wait(1ms)) {
        }
        ++ended;
    }));
    ASSERT_TRUE(slots.start(ThreadSlots::kSyncLightingSlot, [&](StopEvent& stop) {
        pollfd p{stop.fd(), POLLIN, 0};
        // The 10 s poll timeout far exceeds the one-second bound below, so only the stop fd
        // turning readable can end this thread in time.
        while (::poll(&p, 1, 10000) == 0) {
        }
        ++ended;
    }));
    for (int slot : {3, 19})
        ASSERT_TRUE(slots.start(slot, [&](StopEvent& stop) {
            while (!stop.isSet()) std::this_thread::sleep_for(1ms);
            ++ended;
        }));
    // Slot 0 already holds the discovery thread started above, so a second start there is refused.
    EXPECT_FALSE(slots.start(0, [](StopEvent&) {})) << "a slot holds one thread at a time";
    // Slot 20 lies outside the slots, so start refuses it.
    EXPECT_FALSE(slots.start(20, [](StopEvent&) {}));

    const auto begin = std::chrono::steady_clock::now();
    const auto results = slots.stopAll();
    const auto took = std::chrono::steady_clock::now() - begin;

    EXPECT_EQ(ended.load(), 4);
    // All four threads react within a few milliseconds of their event being set; a slot waited out
    // to a timeout would break this bound.
    EXPECT_LT(took, 1000ms);
    for (int i = 0; i < ThreadSlots::kSlotCount; ++i) {
        const bool used = i == 0 || i == 8 || i == 3 || i == 19;
        EXPECT_EQ(results[static_cast<std::size_t>(i)], used ? StopResult::Stopped : StopResult::NoThread)
            << i;
        EXPECT_FALSE(slots.running(i));
    }
}

TEST(ThreadSlots, AThreadThatIgnoresTheEventIsReportedNotKilled) {
    // The flags are shared_ptr copies captured by value, so the abandoned thread never touches the
    // block's locals after the ThreadSlots object is destroyed.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        ThreadSlots slots;
        ASSERT_TRUE(slots.start(5, [release, finished](StopEvent&) {
            while (!*release) std::this_thread::sleep_for(1ms);
            *finished = true;
        }));
        // The 50 ms wait ends long before the thread, which ignores its StopEvent, can finish.
        const auto results = slots.stopAll(50ms);
        EXPECT_EQ(results[5], StopResult::TimedOut);
    }
    // It was left running and still finishes on its own.
    *release = true;
    // Waits up to about 5 s (5000 x 1 ms) for the released thread to end by itself.
    for (int i = 0; i < 5000 && !*finished; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(*finished);
}

TEST(StopEvent, IsManualResetAndVisibleThroughItsFd) {
    StopEvent event;
    ASSERT_GE(event.fd(), 0);
    pollfd p{event.fd(), POLLIN, 0};
    // With a zero timeout, poll returns 0 while the event is unset.
    EXPECT_EQ(::poll(&p, 1, 0), 0);
    event.set();
    EXPECT_TRUE(event.wait(0ms));
    EXPECT_TRUE(event.wait(0ms)) << "stays signalled until reset";
    // A set event keeps its fd readable, so poll reports one ready descriptor.
    EXPECT_EQ(::poll(&p, 1, 0), 1);
    event.reset();
    EXPECT_FALSE(event.isSet());
    EXPECT_EQ(::poll(&p, 1, 0), 0);
}
