/*
 * Implements one HID top-level collection on a HidBackend. EnumeratePaths turns each interface
 * whose descriptor parses into one path per top-level collection, and NextPath hands these out in
 * order. Open stores the flags and path; Reopen opens the node before '#', picks the collection by
 * its "&col" number and fills identity, capabilities and the three report tables. The open state
 * is a shared Live object swapped under liveMutex_. A transfer holds its own reference, while
 * Close or Reopen on another thread cancel it through its eventfd. UnpackReport decodes a report
 * into a usage table with the parser's collection view.
 */
#include "hid/HidDevice.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace zv::hid {

// The open interface: connection, the collection's report ids and a cancel eventfd. Close and
// Reopen signal the eventfd and drop their reference; a reader still waiting keeps the object
// (and so the fd) alive until it has returned.
struct HidDevice::Live {
    std::unique_ptr<HidConnection> conn;
    // Report ids of this collection, compared against byte 0 of each report read.
    std::vector<uint8_t> reportIds;         // accepted input reports; empty: all
    bool canRead = false, canWrite = false; // the access the interface was opened with
    // An eventfd that is never drained: once written, every later poll on this Live sees it
    // readable.
    int cancelFd = -1;
    // Checked by waitRead before and after each receive, since that wait does not poll the
    // eventfd.
    std::atomic<bool> cancelled{false};
    std::atomic<int> readers{0}; // reads under way; only a lone one waits inside the receive call
    ~Live() {
        if (cancelFd >= 0) ::close(cancelFd);
    }
    // Sets the flag first, then wakes poll-based waits through the eventfd and receive-call waits
    // through interrupt.
    void cancel() {
        cancelled = true;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(cancelFd, &one, sizeof one);
        conn->interrupt();
    }
};

namespace {

// Open refuses paths longer than this many characters.
constexpr size_t kPathMax = 259;

std::string nodeOf(const std::string& path) {
    // A path without '#' is taken whole as the node.
    return path.substr(0, path.find('#'));
}

// Example: node "/dev/hidraw3", ids 0x320f and 0x7c1f, interface 1, collection index 3 of 4 give
// "/dev/hidraw3#vid_320f&pid_7c1f&mi_01&col04". An interface number of -1 adds no "&mi_" part.
std::string makePath(const InterfaceInfo& info, size_t collection, size_t collections) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "#vid_%04x&pid_%04x", info.vendorId, info.productId);
    std::string p = info.node + buf;
    if (info.interfaceNumber >= 0) {
        std::snprintf(buf, sizeof buf, "&mi_%02x", static_cast<unsigned>(info.interfaceNumber) & 0xFF);
        p += buf;
    }
    if (collections > 1) {
        // The index is 0-based, so adding 1 makes the suffix 1-based.
        std::snprintf(buf, sizeof buf, "&col%02x", static_cast<unsigned>(collection + 1));
        p += buf;
    }
    return p;
}

} // namespace

HidDevice::HidDevice(std::shared_ptr<HidBackend> backend) : backend_(std::move(backend)) {}

HidDevice::~HidDevice() {
    Close();
    FreePaths();
}

std::shared_ptr<HidBackend> HidDevice::backend() {
    if (!backend_) backend_ = DefaultBackend();
    return backend_;
}

// Returns a copy taken under the lock, so the caller keeps the Live alive however long it uses it.
std::shared_ptr<HidDevice::Live> HidDevice::live() const {
    std::lock_guard lock(liveMutex_);
    return live_;
}

bool HidDevice::EnumeratePaths() {
    // Everything is reset first, so after a failed enumerate NextPath returns null.
    cursor = 0;
    pathList.clear();
    hasPathList = false;
    pathCount = 0;
    std::vector<InterfaceInfo> infos;
    if (!backend()->enumerate(infos)) return false;
    for (const InterfaceInfo& info : infos) {
        ParsedDescriptor parsed;
        // An interface whose descriptor does not parse adds no path, and neither does one with no
        // collections.
        if (!ParseReportDescriptor(info.descriptor.data(), info.descriptor.size(), parsed)) continue;
        const size_t n = parsed.collections.size();
        for (size_t c = 0; c < n; ++c) pathList.push_back(makePath(info, c, n));
    }
    hasPathList = true;
    pathCount = static_cast<int32_t>(pathList.size());
    return true;
}

const char* HidDevice::NextPath() {
    if (!hasPathList || cursor >= static_cast<uint32_t>(pathCount) || cursor >= pathList.size())
        return nullptr;
    // The pointer stays valid until the next EnumeratePaths or FreePaths clears the list.
    return pathList[cursor++].c_str();
}

void HidDevice::FreePaths() {
    pathList.clear();
    pathList.shrink_to_fit();
    hasPathList = false;
}

// Both strings are lowercased and the first occurrence of the key is used. Example:
// "…#VID_320F&pid_7c1f" with "vid_" gives 0x320f; "&col04" with "&col" gives 4. If no hex digits
// follow the key, the result is 0.
uint32_t HidDevice::ParsePathNumber(const std::string& p, const char* key) {
    std::string lower(p.size(), '\0');
    std::transform(p.begin(), p.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string k(key);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto at = lower.find(k);
    if (at == std::string::npos) return 0;
    unsigned v = 0;
    return std::sscanf(lower.c_str() + at + k.size(), "%x", &v) == 1 ? v : 0;
}

bool HidDevice::Open(const std::string& p, bool read, bool write, bool ovl, bool excl) {
    // The flags are stored even when the path is refused, and Reopen uses them.
    readAccess = read;
    writeAccess = write;
    overlapped = ovl;
    exclusive = excl;
    // a longer path would be cut into another one: refuse it instead
    if (p.size() > kPathMax) {
        // Releasing here means a refused Open also closes whatever was open before.
        release();
        path.clear();
        return false;
    }
    path = p;
    return Reopen();
}

void HidDevice::release() {
    // The Live is detached under the lock and cancelled outside it. Readers holding their own
    // reference return, and the object is freed when the last one drops it.
    std::shared_ptr<Live> old;
    {
        std::lock_guard lock(liveMutex_);
        old.swap(live_);
    }
    // the connection is dead for every user from now on; a waiting read returns at once
    if (old) old->cancel();
    preparsedData.reset();
    capabilities = HidCaps{};
    attributes = HidAttributes{};
    input = output = feature = ReportTables{};
}

void HidDevice::Close() {
    release();
}

bool HidDevice::IsOpen() const {
    return live() != nullptr;
}

bool HidDevice::Reopen() {
    release();
    InterfaceInfo info;
    // Only the node is opened; the collection is chosen from the path afterwards.
    std::unique_ptr<HidConnection> conn = backend()->open(nodeOf(path), readAccess, writeAccess, info);
    if (!conn) return false;
    ParsedDescriptor parsed;
    if (!ParseReportDescriptor(info.descriptor.data(), info.descriptor.size(), parsed) ||
        parsed.collections.empty())
        return false;
    const uint32_t col = ParsePathNumber(path, "&col");
    // An absent "&col" (0) selects index 0; "&col04" selects index 3.
    const size_t index = col ? col - 1 : 0;
    if (index >= parsed.collections.size()) return false;
    auto l = std::make_shared<Live>();
    // Every early return below leaves the device closed, because release already ran at the start.
    l->cancelFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (l->cancelFd < 0) return false;
    l->conn = std::move(conn);
    l->reportIds = parsed.collections[index].reportIds;
    l->canRead = readAccess;
    l->canWrite = writeAccess;
    if (!buildTables(info, parsed, static_cast<int>(index))) return false;
    // The Live is published only after the tables are built, so no transfer sees a half-built
    // device.
    std::lock_guard lock(liveMutex_);
    live_ = std::move(l);
    return true;
}

bool HidDevice::buildTables(const InterfaceInfo& info, const ParsedDescriptor& parsed, int index) {
    // The collection is copied into its own shared object, which becomes preparsedData.
    auto top = std::make_shared<TopCollection>(parsed.collections[static_cast<size_t>(index)]);
    attributes.vendorId = info.vendorId;
    attributes.productId = info.productId;
    attributes.versionNumber = info.version;
    capabilities.usage = top->usage;
    capabilities.usagePage = top->usagePage;
    capabilities.inputReportByteLength = top->of(ReportType::Input).byteLength;
    capabilities.outputReportByteLength = top->of(ReportType::Output).byteLength;
    capabilities.featureReportByteLength = top->of(ReportType::Feature).byteLength;
    // Counts above 65535 are clamped to 65535.
    auto n16 = [](size_t n) { return static_cast<uint16_t>(std::min<size_t>(n, 0xFFFF)); };
    capabilities.numberInputButtonCaps = n16(top->of(ReportType::Input).buttons.size());
    capabilities.numberInputValueCaps = n16(top->of(ReportType::Input).values.size());
    capabilities.numberOutputButtonCaps = n16(top->of(ReportType::Output).buttons.size());
    capabilities.numberOutputValueCaps = n16(top->of(ReportType::Output).values.size());
    capabilities.numberFeatureButtonCaps = n16(top->of(ReportType::Feature).buttons.size());
    capabilities.numberFeatureValueCaps = n16(top->of(ReportType::Feature).values.size());

    // The order input, output, feature matches the index into top->types and the ReportType cast
    // below.
    ReportTables* tables[3] = {&input, &output, &feature};
    for (int t = 0; t < 3; ++t) {
        const ReportTypeCaps& caps = top->types[static_cast<size_t>(t)];
        ReportTables& out = *tables[t];
        out.reportBuffer.assign(caps.byteLength, 0);
        out.buttonCaps = caps.buttons;
        out.valueCaps = caps.values;
        size_t values = 0;
        // A range 0x30..0x35 counts 6 usages; a non-range value counts 1.
        for (const ValueCaps& v : caps.values) values += v.isRange ? v.usageMax - v.usageMin + 1u : 1u;
        out.usageTable.clear();
        out.usageTable.reserve(caps.buttons.size() + values);
        for (const ButtonCaps& b : caps.buttons) {
            HidUsageEntry e;
            e.isButton = true;
            e.usagePage = b.usagePage;
            e.reportId = b.reportId;
            e.usageMin = b.usageMin;
            e.usageMax = b.usageMax;
            e.maxUsageListLength = MaxUsageListLength(*top, static_cast<ReportType>(t), b.usagePage);
            // The list is zero-filled to the maximum that GetUsages may write.
            e.usageList.assign(e.maxUsageListLength, 0);
            out.usageTable.push_back(std::move(e));
        }
        for (const ValueCaps& v : caps.values)
            for (uint32_t u = v.usageMin; u <= v.usageMax; ++u) {
                HidUsageEntry e;
                e.usagePage = v.usagePage;
                e.usage = static_cast<uint16_t>(u);
                e.reportId = v.reportId;
                out.usageTable.push_back(std::move(e));
            }
    }
    interfaceNumber = ParsePathNumber(path, "&mi_");
    collectionNumber = ParsePathNumber(path, "&col");
    preparsedData = std::move(top);
    return true;
}

int HidDevice::Read(uint8_t* buffer, uint32_t length, uint32_t* bytes, uint32_t timeLimitMs) {
    return transfer(true, buffer, length, bytes, timeLimitMs);
}

int HidDevice::Write(const uint8_t* buffer, uint32_t length, uint32_t* bytes, uint32_t timeLimitMs) {
    // The write path never writes through this pointer; it is only passed to writeReport as const.
    return transfer(false, const_cast<uint8_t*>(buffer), length, bytes, timeLimitMs);
}

int HidDevice::transfer(bool isRead, uint8_t* buffer, uint32_t length, uint32_t* bytes,
                        uint32_t timeLimitMs) {
    std::atomic<int>& flag = isRead ? reading : writing;
    // The flag is 1 for the duration of the call and is cleared by Clear on every return.
    flag.store(1);
    if (bytes) *bytes = 0;
    struct Clear {
        std::atomic<int>& f;
        ~Clear() { f.store(0); }
    } clear{flag};

    // This local reference keeps the connection and its fds alive even if Close runs meanwhile.
    const std::shared_ptr<Live> l = live();
    if (!l || !buffer) return 0;
    // every backend refuses a transfer the open did not ask for, as a handle without that right does
    if (isRead ? !l->canRead : !l->canWrite) return 0;
    using Clock = std::chrono::steady_clock;
    const bool unlimited = timeLimitMs == kInfinite;
    const auto deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeLimitMs);
    uint8_t report[4097];

    // A lone reader on a connection that can wait in its receive call saves the poll before it.
    if (isRead) {
        struct Reader {
            std::atomic<int>& n;
            const bool alone;
            // Only the reader that finds the count at 0 waits in the receive call. The count drops
            // when this block ends, so the poll loop below is not counted.
            explicit Reader(std::atomic<int>& c) : n(c), alone(c.fetch_add(1) == 0) {}
            ~Reader() { n.fetch_sub(1); }
        } reader{l->readers};
        if (reader.alone) {
            const int r = waitRead(*l, buffer, length, bytes, timeLimitMs);
            // A negative result means waiting is unsupported, and the read falls back to the poll
            // loop.
            if (r >= 0) return r;
        }
    }
    // A report goes out at once when the connection takes it; the wait below is for a full queue.
    if (!isRead) {
        const int w = l->conn->writeReport(buffer, length);
        if (w < 0) return 0;
        if (w > 0) {
            if (bytes) *bytes = length;
            return 1;
        }
    }
    for (;;) {
        int wait = -1;
        if (!unlimited) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // An overdue deadline gives one poll that does not wait. For example, a 50 ms limit
            // with 60 ms spent gives a wait of 0.
            wait = static_cast<int>(std::max<long long>(0, left));
        }
        pollfd fds[2] = {{l->cancelFd, POLLIN, 0},
                         {l->conn->fd(), static_cast<short>(isRead ? POLLIN : POLLOUT), 0}};
        const int r = ::poll(fds, 2, wait);
        if (r < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        // The cancel fd is tested before the data fd, so a cancel wins even when data is also
        // ready.
        if (fds[0].revents) return 0; // cancelled by Close or Reopen
        if (r == 0) return 0;         // time limit
        if (!fds[1].revents) continue;
        if (!isRead) {
            const int w = l->conn->writeReport(buffer, length);
            if (w < 0) return 0;
            if (w == 0) {
                // A full queue is retried until the deadline passes.
                if (!unlimited && Clock::now() >= deadline) return 0;
                continue;
            }
            if (bytes) *bytes = length;
            return 1;
        }
        const long n = l->conn->readReport(report, sizeof report);
        if (n < 0) return 0; // gone
        if (n == 0) {
            // With nothing read and a hang-up or error, the read fails instead of spinning.
            if (fds[1].revents & (POLLHUP | POLLERR)) return 0;
            continue;
        }
        // every open fd of the interface sees every report; keep only this collection's
        if (!l->reportIds.empty() &&
            std::find(l->reportIds.begin(), l->reportIds.end(), report[0]) == l->reportIds.end())
            continue;
        // The copy is cut to the buffer: a 64-byte report into an 8-byte buffer copies 8, and
        // bytes becomes 8.
        const uint32_t copied = std::min<uint32_t>(length, static_cast<uint32_t>(n));
        std::memcpy(buffer, report, copied);
        if (bytes) *bytes = copied;
        return 1;
    }
}

// Reads by waiting in the connection's receive call; -1 when the connection cannot.
int HidDevice::waitRead(Live& l, uint8_t* buffer, uint32_t length, uint32_t* bytes, uint32_t timeLimitMs) {
    using Clock = std::chrono::steady_clock;
    const bool unlimited = timeLimitMs == kInfinite;
    const auto start = Clock::now();
    uint8_t report[4097];
    for (uint32_t left = timeLimitMs;;) {
        // Checked before each receive, so a cancel between two waits is not missed.
        if (l.cancelled) return 0;
        const long n =
            l.conn->waitReport(report, sizeof report, unlimited ? HidConnection::kWaitForever : left);
        if (n == HidConnection::kWaitUnsupported) return -1;
        // kWaitAgain is neither of these, so it falls through to the retry below.
        if (n == HidConnection::kWaitTimedOut || n == -1 || l.cancelled) return 0;
        if (n >= 0 && (l.reportIds.empty() ||
                       std::find(l.reportIds.begin(), l.reportIds.end(), report[0]) != l.reportIds.end())) {
            const uint32_t copied = std::min<uint32_t>(length, static_cast<uint32_t>(n));
            std::memcpy(buffer, report, copied);
            if (bytes) *bytes = copied;
            return 1;
        }
        // another collection's report, or a signal: wait for what is left of the time limit
        if (!unlimited) {
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (spent >= static_cast<long long>(timeLimitMs)) return 0;
            // For example, a 100 ms limit with 40 ms spent waits again for 60 ms.
            left = static_cast<uint32_t>(timeLimitMs - spent);
        }
    }
}

bool HidDevice::UnpackReport(const uint8_t* report, uint32_t length, int reportType, HidUsageEntry* table,
                             uint32_t count, const PreparsedData* preparsed) {
    // Report types 0, 1 and 2 mean input, output and feature, matching the order of the tables.
    if (!report || length == 0 || !preparsed || reportType < 0 || reportType > 2) return false;
    const auto type = static_cast<ReportType>(reportType);
    // Only entries whose report id equals byte 0 are decoded; the others keep their earlier
    // contents.
    const uint8_t id = report[0];
    for (uint32_t i = 0; i < count; ++i) {
        HidUsageEntry& e = table[i];
        if (e.reportId != id) continue;
        if (e.isButton) {
            uint32_t n = 0;
            e.status = GetUsages(*preparsed, type, e.usagePage, report, length, e.usageList.data(),
                                 static_cast<uint32_t>(e.usageList.size()), n);
            uint32_t kept = 0;
            // Usages outside the entry's range are dropped by compacting in place. For example,
            // {3, 9, 5} with range 1..5 becomes {3, 5} followed by 0.
            for (uint32_t k = 0; k < n; ++k)
                if (e.usageList[k] >= e.usageMin && e.usageList[k] <= e.usageMax)
                    e.usageList[kept++] = e.usageList[k];
            if (kept < e.usageList.size()) e.usageList[kept] = 0;
        } else {
            e.status = GetUsageValue(*preparsed, type, e.usagePage, e.usage, report, length, e.value);
            // A failing value stops the whole unpack; entries decoded before it stay updated.
            if (e.status != kHidpStatusSuccess) return false;
            e.status =
                GetScaledUsageValue(*preparsed, type, e.usagePage, e.usage, report, length, e.scaledValue);
        }
        // Marks every entry this report touched.
        e.isSet = true;
    }
    return true;
}

// The ids in each path let the backend tell the same device from another one that reuses its node.
// The answers come back in input order.
std::vector<bool> HidDevice::ArePresent(const std::vector<std::string>& paths) {
    std::vector<HidBackend::PresenceQuery> q;
    q.reserve(paths.size());
    for (const std::string& p : paths)
        q.push_back({nodeOf(p), static_cast<uint16_t>(ParsePathNumber(p, "vid_")),
                     static_cast<uint16_t>(ParsePathNumber(p, "pid_"))});
    return backend()->present(q);
}

} // namespace zv::hid
