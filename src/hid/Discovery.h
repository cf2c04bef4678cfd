#pragma once
// The discovery thread: every 100 ms, while a catalogued interface is missing, enumerate the HID
// interfaces and assign matching ones to free slots; test found slots for removal. A failed
// enumeration is retried on the next pass. Reports go to the receiver synchronously on the
// discovery thread.

#include "hid/Catalogue.h"
#include "hid/HidBackend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace zv::hid {

class DiscoveryReceiver {
public:
    virtual ~DiscoveryReceiver() = default;
    virtual void InterfaceFound(int slot) = 0; // message 3090; return once handled
    virtual void InterfaceLost(int slot) = 0;  // message 3091; return once handled
    virtual void FirstPassDone() = 0;          // the registered "Talvorn Software" notice, once
};

class Discovery {
public:
    // backend null: DefaultBackend() at Start.
    Discovery(SlotList& slots, DiscoveryReceiver& receiver, std::shared_ptr<HidBackend> backend = nullptr);
    ~Discovery(); // Stop()

    void Start();
    // Signals the stop and joins. Do not call it from inside a receiver callback, and a receiver
    // that waits for the UI thread must not wait while that thread is in Stop (see StopRequested).
    void Stop();
    void RequestStop();
    bool StopRequested() const { return stop_.load(); }
    bool Running() const { return running_.load(); }

    std::chrono::milliseconds interval{100};

private:
    void run();
    bool waitStop(std::chrono::milliseconds d);

    SlotList& slots_;
    DiscoveryReceiver& receiver_;
    std::shared_ptr<HidBackend> backend_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
};

} // namespace zv::hid
