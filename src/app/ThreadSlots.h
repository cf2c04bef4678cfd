#pragma once
// The main window's twenty thread slots. Each slot has a manual-reset stop event; a thread body
// gets the slot's event and must return soon after it is signalled (threads block only on the
// event or on I/O that the event cancels). Stopping never kills a thread: a thread that misses
// the deadline is left to finish on its own and reported.

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zv::app {

// Manual-reset event with an eventfd, so a thread can wait on it together with a file (poll).
class StopEvent {
public:
    StopEvent();
    ~StopEvent();
    StopEvent(const StopEvent&) = delete;
    StopEvent& operator=(const StopEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;
    // Waits up to `timeout`; true when the event is (or becomes) signalled.
    bool wait(std::chrono::milliseconds timeout) const;
    // Readable while the event is signalled; -1 when no eventfd could be made.
    int fd() const { return fd_; }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    bool set_ = false;
    int fd_ = -1;
};

// How a slot's thread ended at shutdown.
enum class StopResult { NoThread, Stopped, TimedOut };

class ThreadSlots {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kDiscoverySlot = 0;
    static constexpr int kSyncLightingSlot = 8;

    using Body = std::function<void(StopEvent&)>;

    ThreadSlots();
    ~ThreadSlots(); // stops whatever still runs

    // Starts `body` in `slot` after resetting the slot's event. False when the slot is out of
    // range or already holds a running thread.
    bool start(int slot, Body body);
    bool running(int slot) const;
    StopEvent* stopEvent(int slot);

    // Signals every stop event, then waits for each running thread until `perThread` has passed
    // (measured per thread). Returns each slot's result.
    std::array<StopResult, kSlotCount>
    stopAll(std::chrono::milliseconds perThread = std::chrono::milliseconds(1000));

private:
    struct Shared {
        StopEvent event;
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    struct Slot {
        std::shared_ptr<Shared> shared = std::make_shared<Shared>();
        std::thread thread;
    };
    std::array<Slot, kSlotCount> slots_;
};

} // namespace zv::app
