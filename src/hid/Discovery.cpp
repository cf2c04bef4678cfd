/*
 * Runs a background thread that repeatedly fills free catalogue slots from the HID path list and
 * releases slots whose devices are gone, reporting each change to the receiver. Start launches
 * run() on a new thread; RequestStop sets stop_ under mutex_ and wakes the condition variable, so
 * the wait between passes ends early. Stop also joins the thread. A pass lists paths with a
 * HidDevice, filters them by the numbers in the path, and opens a candidate only to read its
 * identity. It then asks the backend in one call which found slots are still present.
 */
#include "hid/Discovery.h"

#include "common/DebugLog.h"
#include "hid/HidDevice.h"

#include <vector>

namespace zv::hid {

Discovery::Discovery(SlotList& slots, DiscoveryReceiver& receiver, std::shared_ptr<HidBackend> backend)
    : slots_(slots), receiver_(receiver), backend_(std::move(backend)) {}

Discovery::~Discovery() {
    // The thread captures this, so it must be joined before the members it uses are destroyed.
    Stop();
}

void Discovery::Start() {
    // A second Start while the thread exists does nothing. After Stop has joined, the thread is no
    // longer joinable, so Start can run again with stop_ reset.
    if (thread_.joinable()) return;
    if (!backend_) backend_ = DefaultBackend();
    stop_ = false;
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void Discovery::RequestStop() {
    {
        // Setting the flag under the mutex means waitStop cannot check the predicate and then miss
        // this notify.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
}

void Discovery::Stop() {
    RequestStop();
    // Joining from the discovery thread itself would throw, so that case only signals.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool Discovery::waitStop(std::chrono::milliseconds d) {
    std::unique_lock lock(mutex_);
    // Returns true when a stop was requested before the interval ran out.
    return cv_.wait_for(lock, d, [this] { return stop_.load(); });
}

void Discovery::run() {
    // One object serves the whole run: it holds each pass's path list and answers the presence
    // queries.
    HidDevice scan(backend_);
    bool firstPass = true;
    bool enumerationFailing = false;
    for (;;) {
        // the stop is seen at once: the wait below wakes on it
        if (stop_) {
            zv::log::write(zv::log::Channel::Hid, "抓取设备线程设定退出");
            break;
        }
        // While every slot is found, a pass only checks for removal.
        if (!slots_.AllFound()) {
            // a failed enumeration is retried on the next pass: hot-plug must not die with it
            const bool listed = scan.EnumeratePaths();
            if (!listed && !enumerationFailing)
                zv::log::write(zv::log::Channel::Hid, "HID enumeration failed; retrying every pass");
            // The message is logged only on the change from success to failure.
            enumerationFailing = !listed;
            // After a failed listing the condition is null at once, so the loop body never runs.
            while (const char* p = listed ? scan.NextPath() : nullptr) {
                if (stop_) break;
                const std::string path(p);
                // An absent key gives 0; for example, a path without "&col" gives col 0.
                const auto vid = static_cast<uint16_t>(HidDevice::ParsePathNumber(path, "vid_"));
                const auto pid = static_cast<uint16_t>(HidDevice::ParsePathNumber(path, "pid_"));
                const auto mi = static_cast<uint16_t>(HidDevice::ParsePathNumber(path, "&mi_"));
                const auto col = static_cast<uint16_t>(HidDevice::ParsePathNumber(path, "&col"));
                if (slots_.MatchFreeSlot(vid, pid, mi, col) < 0) continue;
                HidDevice probe(backend_);
                // The device is opened with read access only, just to learn its ids and usage
                // page.
                if (!probe.Open(path, true, false, true, false)) continue;
                // The ids come from the opened device rather than from the path text.
                const int slot =
                    slots_.AssignSlot(probe.attributes.vendorId, probe.attributes.productId, mi, col,
                                      probe.capabilities.usagePage, probe.capabilities.usage, path);
                probe.Close();
                if (slot >= 0) receiver_.InterfaceFound(slot);
            }
            // The notice goes out once, after the first listing that succeeded and whose walk a
            // stop did not cut short.
            if (listed && firstPass && !stop_) {
                firstPass = false;
                receiver_.FirstPassDone();
            }
            scan.FreePaths();
        }
        // removal: one presence query for every found slot
        std::vector<int> found;
        std::vector<std::string> paths;
        // Slot returns a copy, so the snapshot does not change while the backend is asked.
        for (int i = 0; i < kCatalogueSize; ++i) {
            const InterfaceRecord s = slots_.Slot(i);
            if (s.found) {
                found.push_back(i);
                paths.push_back(s.path);
            }
        }
        if (!found.empty()) {
            const std::vector<bool> present = scan.ArePresent(paths);
            for (size_t k = 0; k < found.size(); ++k)
                if (k >= present.size() || !present[k]) {
                    slots_.Release(found[k]);
                    receiver_.InterfaceLost(found[k]);
                }
        }
        waitStop(interval);
    }
    running_ = false;
}

} // namespace zv::hid
