/*
 * Implements the stop events and the fixed array of thread slots. Each slot holds a shared_ptr to
 * a block with the event, a done flag, and its own mutex and condition variable. The thread's
 * lambda owns a copy of that pointer, so the block outlives a detached thread. stopAll signals
 * every event before waiting on any thread, so the threads wind down in parallel.
 */
#include "app/ThreadSlots.h"

#include "common/DebugLog.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace zv::app {

// Nonblocking, so the read in reset returns at once when the counter is already zero. If creation
// fails, fd_ is -1 and only the condition variable signals.
StopEvent::StopEvent() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopEvent::~StopEvent() {
    if (fd_ >= 0) ::close(fd_);
}

void StopEvent::set() {
    {
        std::lock_guard lock(mutex_);
        // Only the first set writes to the eventfd, so its counter stays at 1 and the single read
        // in reset empties it.
        if (set_) return;
        set_ = true;
        if (fd_ >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] auto n = ::write(fd_, &one, sizeof one);
        }
    }
    cv_.notify_all();
}

void StopEvent::reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
    if (fd_ >= 0) {
        std::uint64_t value = 0;
        [[maybe_unused]] auto n = ::read(fd_, &value, sizeof value);
    }
}

bool StopEvent::isSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

bool StopEvent::wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return set_; });
}

ThreadSlots::ThreadSlots() = default;

ThreadSlots::~ThreadSlots() {
    stopAll();
}

bool ThreadSlots::start(int slot, Body body) {
    if (slot < 0 || slot >= kSlotCount || !body || running(slot)) return false;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // A finished but unjoined thread is still joinable. Assigning a new std::thread over a
    // joinable one terminates the program, so it must be joined first.
    if (s.thread.joinable()) s.thread.join(); // finished earlier; reap it
    // A fresh block gives the new thread an unsignalled event and done false, while a thread
    // detached earlier keeps its old block.
    s.shared = std::make_shared<Shared>();
    s.thread = std::thread([shared = s.shared, body = std::move(body)] {
        body(shared->event);
        {
            std::lock_guard lock(shared->mutex);
            shared->done = true;
        }
        shared->cv.notify_all();
    });
    return true;
}

bool ThreadSlots::running(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return false;
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!s.thread.joinable()) return false;
    std::lock_guard lock(s.shared->mutex);
    return !s.shared->done;
}

StopEvent* ThreadSlots::stopEvent(int slot) {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    return &slots_[static_cast<std::size_t>(slot)].shared->event;
}

std::array<StopResult, ThreadSlots::kSlotCount> ThreadSlots::stopAll(std::chrono::milliseconds perThread) {
    std::array<StopResult, kSlotCount> results{};
    for (Slot& s : slots_) s.shared->event.set();
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (!s.thread.joinable()) {
            results[static_cast<std::size_t>(i)] = StopResult::NoThread;
            continue;
        }
        bool done = false;
        {
            std::unique_lock lock(s.shared->mutex);
            done = s.shared->cv.wait_for(lock, perThread, [&] { return s.shared->done; });
        }
        if (done) {
            s.thread.join();
            results[static_cast<std::size_t>(i)] = StopResult::Stopped;
            zv::log::write(zv::log::Channel::App, "所有对象处于激发状态\n" + std::to_string(i));
        } else {
            // Never killed: it owns its shared state and ends on its own.
            s.thread.detach();
            results[static_cast<std::size_t>(i)] = StopResult::TimedOut;
            zv::log::write(zv::log::Channel::App, "所有对象处于非激发状态，超时\n" + std::to_string(i));
        }
    }
    return results;
}

} // namespace zv::app
