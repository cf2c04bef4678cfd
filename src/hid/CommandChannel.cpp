#include "hid/CommandChannel.h"

#include "common/DebugLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace zv::hid {
namespace {

using zv::log::Channel;

// "命令"/"返回" and the 64 bytes on two lines, in the system's dump layout.
void dump(const char* title, const uint8_t* bytes64) {
    if (!zv::log::enabled(Channel::Hid)) return;
    zv::log::write(Channel::Hid, title);
    for (int half = 0; half < 2; ++half) {
        const uint8_t* b = bytes64 + half * 32;
        char line[128];
        std::snprintf(
            line, sizeof line,
            "%02x %02x %02x %02x   %02x %02x %02x %02x   %02x %02x %02x %02x   %02x %02x %02x %02x  "
            "%02x %02x %02x %02x  %02x %02x %02x %02x  %02x %02x %02x %02x  %02x %02x %02x %02x",
            b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
            b[15], b[16], b[17], b[18], b[19], b[20], b[21], b[22], b[23], b[24], b[25], b[26], b[27], b[28],
            b[29], b[30], b[31]);
        zv::log::write(Channel::Hid, line);
    }
}

void copy64(uint8_t* out64, const uint8_t* in, uint32_t length) {
    std::memset(out64, 0, kReportSize);
    if (in) std::memcpy(out64, in, std::min<uint32_t>(length, kReportSize));
}

// A reply shorter than this carries no status byte.
constexpr uint32_t kMinReply = 8;

// After an exchange that did not end cleanly (a read timed out, a reply did not match) its reply
// may still be on its way. The next exchange on that interface first reads and throws away
// whatever arrives until the interface has been quiet for a while: a late reply would otherwise
// pass for the next request of the same command (the chunks of one transfer all carry the same
// code) and shift every later chunk by one. Clean exchanges leave nothing behind and skip this.
// The transport lock is held from the write to the last read, so nothing waiting belongs to anyone.
void drainUntilQuiet(HidDevice& dev, uint32_t quietMs) {
    using Clock = std::chrono::steady_clock;
    // a device that keeps talking cannot hold the request back for more than ten quiet periods
    const auto cap = Clock::now() + std::chrono::milliseconds(10 * quietMs);
    uint8_t stale[kReportSize];
    while (dev.Read(stale, sizeof stale, nullptr, quietMs) == 1 && Clock::now() < cap) {
    }
}

// How long the interface must stay silent before a request follows a disturbed exchange.
uint32_t quietPeriodMs(bool air) {
    return (air ? kWirelessTimeLimitMs : kWiredTimeLimitMs) / 10;
}

uint32_t remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<uint32_t>(left.count()) : 0u;
}

struct BusyGuard {
    std::atomic<int>& busy;
    explicit BusyGuard(std::atomic<int>& b) : busy(b) { busy.fetch_add(1); }
    ~BusyGuard() { busy.fetch_sub(1); }
};

} // namespace

void SetChecksum(uint8_t* r) {
    unsigned sum = 0;
    for (int i = 3; i < kReportSize; ++i) sum += r[i];
    r[1] = static_cast<uint8_t>(sum & 0xFF);
    r[2] = static_cast<uint8_t>((sum >> 8) & 0xFF);
}

CommandChannel::CommandChannel(std::shared_ptr<HidBackend> backend) : wired(backend), receiver(backend) {}

CommandChannel::~CommandChannel() {
    CloseInterfaces();
}

void CommandChannel::SetConnectionMode(int mode) {
    if (mode == 2) {
        wireless = 1;
        chunkSize = kWirelessChunk;
    } else {
        wireless = 0;
        chunkSize = kWiredChunk;
    }
}

bool CommandChannel::SetConfigSize(uint16_t size) {
    if (size > 512) return false;
    configSize = size;
    return true;
}

bool CommandChannel::OpenInterface(int mode, const std::string& path) {
    std::lock_guard lock(transportLock);
    HidDevice& dev = mode == 2 ? receiver : wired;
    if (!dev.Open(path, true, true, true, false)) return false;
    // a new connection carries nothing of the old one
    (mode == 2 ? staleReceiver_ : staleWired_) = false;
    open = 1;
    SetConnectionMode(mode);
    return true;
}

void CommandChannel::CloseInterfaces() {
    open = 0;
    // Close cancels a waiting read at once, so this never waits out a time limit
    wired.Close();
    receiver.Close();
}

int CommandChannel::Exchange(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                             uint32_t replyLength, uint32_t* bytesRead) {
    BusyGuard guard(busy); // cleared on every way out, so light frames are not dropped for ever
    if (bytesRead) *bytesRead = 0;
    if (!open) return kResultNoExchange;
    uint8_t req[kReportSize];
    copy64(req, request, requestLength);
    dump("命令", req);

    const bool air = wireless != 0;
    HidDevice& dev = air ? receiver : wired;
    const uint32_t limit = air ? kWirelessTimeLimitMs : kWiredTimeLimitMs;
    // One exchange holds the transport from its write to its last read: a caller of the other
    // lock group can then neither take this reply nor have its own thrown away here.
    std::lock_guard lock(transportLock);
    bool& stale = air ? staleReceiver_ : staleWired_;
    if (stale) {
        drainUntilQuiet(dev, quietPeriodMs(air));
        stale = false;
    }
    if (!dev.Write(req, kReportSize, nullptr, limit)) {
        stale = true; // a write cut short may still have gone out
        return kResultWriteFailed;
    }
    int result = 0;
    bool matched = false;
    // Events share the collection with the replies on some devices (the headset): a report of
    // another id is passed over without using up one of the two reads, within the time limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
    for (int reads = 0; reads < 2; ++reads) {
        // a stale buffer must not pass for this reply
        if (reply && replyLength) std::memset(reply, 0, replyLength);
        uint32_t got = 0;
        result = dev.Read(reply, replyLength, &got, remainingMs(deadline));
        if (bytesRead) *bytesRead = got;
        if (result && got > 0 && reply && reply[0] != kReportId) {
            --reads;
            result = 0;
            if (remainingMs(deadline) == 0) break;
            continue;
        }
        if (result && got < std::min(kMinReply, replyLength)) {
            result = 0; // too short to be a reply: no status byte
            continue;
        }
        if (!result) break;
        if (replyLength > 3 && reply[3] == req[3]) {
            matched = true;
            break;
        }
        if (air && replyLength > 3 && reply[3] == kCmdQueryLink) {
            result = kResultReceiverAnswered;
            break;
        }
        // another command's bytes are never this request's reply, not even after two reads
        result = 0;
    }
    // a read that timed out or replies of other commands may leave this reply on its way; the
    // receiver's own answer is complete (the device is out of range and will not reply)
    if (!matched && result != kResultReceiverAnswered) stale = true;
    uint8_t rep[kReportSize];
    copy64(rep, reply, replyLength);
    dump("返回", rep);
    return result;
}

int CommandChannel::ExchangeQuick(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                                  uint32_t replyLength, uint32_t* bytesRead) {
    if (bytesRead) *bytesRead = 0;
    if (!open) return kResultNoExchange;
    uint8_t req[kReportSize];
    copy64(req, request, requestLength);
    std::lock_guard lock(transportLock);
    if (staleWired_) {
        drainUntilQuiet(wired, quietPeriodMs(false));
        staleWired_ = false;
    }
    if (!wired.Write(req, kReportSize, nullptr, kWiredTimeLimitMs)) {
        staleWired_ = true;
        return kResultWriteFailed;
    }
    uint32_t got = 0;
    int result = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWiredTimeLimitMs);
    do { // reports of other ids (events) are not this reply
        if (reply && replyLength) std::memset(reply, 0, replyLength);
        got = 0;
        result = wired.Read(reply, replyLength, &got, remainingMs(deadline));
    } while (result && got > 0 && reply && reply[0] != kReportId && remainingMs(deadline) > 0);
    if (result && got > 0 && reply && reply[0] != kReportId) result = 0;
    if (bytesRead) *bytesRead = got;
    if (!result || got < std::min(kMinReply, replyLength)) result = 0;
    // no reply comparison here, but a reply to something else means ours is still to come
    if (!result || (reply && replyLength > 3 && reply[3] != req[3])) staleWired_ = true;
    return result;
}

std::recursive_mutex* CommandChannel::lockFor(Lock lock) {
    switch (lock) {
    case Lock::Command: return &commandLock;
    case Lock::Stream: return &streamLock;
    default: return nullptr;
    }
}

int CommandChannel::chunked(uint8_t command, Dir dir, uint8_t* destination, const uint8_t* source, int length,
                            uint32_t base, int chunk, Lock lock, bool lightFrame) {
    if (length <= 0) return kResultSuccess;
    if ((dir == Dir::Read && !destination) || (dir == Dir::Write && !source)) return kResultNoExchange;
    if (chunk <= 0 || chunk > kWiredChunk) chunk = kWiredChunk;
    // a closed channel answers 0 to every command, light frames included (they would otherwise be
    // "skipped" in wireless mode and reported as sent)
    if (lightFrame && !open) return kResultNoExchange;
    uint8_t req[kReportSize] = {};
    req[0] = kReportId;
    req[3] = command;
    req[7] = 0;
    uint8_t reply[kReportSize];
    std::recursive_mutex* m = lockFor(lock);
    for (int p = 0; p < length; p += chunk) {
        const int n = std::min(chunk, length - p);
        const uint32_t addr = base + static_cast<uint32_t>(p);
        req[4] = static_cast<uint8_t>(n);
        req[5] = static_cast<uint8_t>(addr & 0xFF);
        req[6] = static_cast<uint8_t>((addr >> 8) & 0xFF);
        if (dir == Dir::Write) std::memcpy(req + 8, source + p, static_cast<size_t>(n));
        SetChecksum(req);
        int result;
        uint32_t got = 0;
        if (lightFrame) {
            std::unique_lock guard(*m);
            if (busy != 0) {
                zv::log::write(Channel::Hid, "放弃灯光数据");
                continue; // never queued behind a configuration exchange
            }
            if (wireless != 0) continue; // frames do not go through the receiver
            result = ExchangeQuick(req, kReportSize, reply, kReportSize, nullptr);
        } else if (m) {
            std::lock_guard guard(*m);
            result = Exchange(req, kReportSize, reply, kReportSize, &got);
        } else {
            result = Exchange(req, kReportSize, reply, kReportSize, &got);
        }
        if (result != kResultSuccess) return result;
        if (reply[7] == 0xFF) return kResultStatusFF;
        if (reply[7] == 0xFE) return kResultStatusFE;
        if (dir == Dir::Read) {
            // a reply cut short would hand out zeros as the device's data
            if (got < 8u + static_cast<uint32_t>(n)) return kResultNoExchange;
            std::memcpy(destination + p, reply + 8, static_cast<size_t>(n));
        }
    }
    return kResultSuccess;
}

int CommandChannel::single(uint8_t command, int length, int address, uint8_t* reply, uint32_t* bytesRead) {
    uint8_t req[kReportSize] = {};
    req[0] = kReportId;
    req[3] = command;
    req[4] = static_cast<uint8_t>(length);
    req[5] = static_cast<uint8_t>(address & 0xFF);
    req[6] = static_cast<uint8_t>((address >> 8) & 0xFF);
    SetChecksum(req);
    int result;
    {
        std::lock_guard guard(commandLock);
        result = Exchange(req, kReportSize, reply, kReportSize, bytesRead);
    }
    if (result != kResultSuccess) return result;
    if (reply[7] == 0xFF) return kResultStatusFF;
    if (reply[7] == 0xFE) return kResultStatusFE;
    return kResultSuccess;
}

int CommandChannel::BeginConfig() {
    uint8_t reply[kReportSize];
    const int rc = single(kCmdBeginConfig, 0, 0, reply);
    if (rc == kResultSuccess) configOwed = true;
    return rc;
}

int CommandChannel::EndConfig(int) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    uint8_t reply[kReportSize];
    const int rc = single(kCmdEndConfig, 0, 0, reply);
    if (rc == kResultSuccess) configOwed = false;
    return rc;
}

int CommandChannel::EndOwedConfig() {
    return configOwed ? EndConfig() : kResultSuccess;
}

int CommandChannel::ClaimLighting() {
    uint8_t reply[kReportSize];
    return single(kCmdClaimLighting, 0, 0, reply);
}

int CommandChannel::ReadStatus(uint8_t* destination, int length, int address) {
    // one report carries at most 56 data bytes; a longer request is refused before sending
    if (!destination || length < 0 || length > kWiredChunk) return kResultNoExchange;
    uint8_t reply[kReportSize];
    uint32_t got = 0;
    const int result = single(kCmdReadStatus, length, address, reply, &got);
    if (result != kResultSuccess) return result;
    if (got < 8u + static_cast<uint32_t>(length)) return kResultNoExchange; // cut short: no data
    std::memcpy(destination, reply + 8, static_cast<size_t>(length));
    return result;
}

bool CommandChannel::QueryLink() {
    if (!wireless) return true;
    uint8_t reply[kReportSize];
    uint8_t req[kReportSize] = {};
    req[0] = kReportId;
    req[3] = kCmdQueryLink;
    SetChecksum(req);
    int result;
    {
        std::lock_guard guard(commandLock);
        result = Exchange(req, kReportSize, reply, kReportSize, nullptr);
    }
    return result == kResultSuccess && reply[8] == 0xFF && reply[7] != 0xFF && reply[7] != 0xFE;
}

int CommandChannel::ReadDeviceInfo(uint8_t* record34) {
    uint8_t tmp[kDeviceInfoSize];
    const int result =
        chunked(kCmdReadDeviceInfo, Dir::Read, tmp, nullptr, kDeviceInfoSize, 0, chunkSize, Lock::Command);
    if (result == kResultSuccess && record34) std::memcpy(record34, tmp, kDeviceInfoSize);
    return result;
}

int CommandChannel::ReadMemory(uint8_t* destination, int length, int baseAddress) {
    const uint32_t base = static_cast<uint32_t>(baseAddress);
    return chunked(kCmdReadMemory, Dir::Read, destination, nullptr, length, base, chunkSize, Lock::Command);
}

int CommandChannel::WriteMemory(const uint8_t* source, int length, int baseAddress) {
    const uint32_t base = static_cast<uint32_t>(baseAddress);
    return chunked(kCmdWriteMemory, Dir::Write, nullptr, source, length, base, chunkSize, Lock::Command);
}

int CommandChannel::ReadConfigBlock(uint8_t* destination) {
    return chunked(kCmdReadConfigBlock, Dir::Read, destination, nullptr, configSize, 0, chunkSize,
                   Lock::Command);
}

int CommandChannel::WriteConfigBlock(const uint8_t* source, int blockIndex) {
    if (blockIndex != 0) return kResultBadBlock;
    return chunked(kCmdWriteConfigBlock, Dir::Write, nullptr, source, configSize, 0, chunkSize,
                   Lock::Command);
}

int CommandChannel::ReadLedMap(uint8_t* destination) {
    return chunked(kCmdReadLedMap, Dir::Read, destination, nullptr, configSize / 3, 0, chunkSize,
                   Lock::Command);
}

int CommandChannel::ReadPage(uint8_t* destination, int length, int page, int pageSize) {
    const uint32_t base = static_cast<uint32_t>(page) * static_cast<uint32_t>(pageSize);
    return chunked(kCmdReadPage, Dir::Read, destination, nullptr, length, base, chunkSize, Lock::Stream);
}

int CommandChannel::WritePage(const uint8_t* source, int length, int page, int pageSize) {
    const uint32_t base = static_cast<uint32_t>(page) * static_cast<uint32_t>(pageSize);
    return chunked(kCmdWritePage, Dir::Write, nullptr, source, length, base, chunkSize, Lock::Stream);
}

int CommandChannel::SendLightFrame(const uint8_t* source, int length) {
    return chunked(kCmdSendLightFrame, Dir::Write, nullptr, source, length, 0, chunkSize, Lock::Stream, true);
}

int CommandChannel::WriteMacroData(const uint8_t* source, int length) {
    return chunked(kCmdWriteMacroData, Dir::Write, nullptr, source, length, 0, chunkSize, Lock::Command);
}

int CommandChannel::WriteShootData(const uint8_t* source, int length) {
    // 56 bytes a report by cable, and deliberately not 56 whatever the connection: a receiver
    // carries no more than its 24 bytes a report, so a fixed 56 would be refused chunk by chunk
    // there and the patterns would never reach a mouse on its receiver. Every other transfer
    // through the receiver keeps to 24 as well.
    const int chunk = wireless ? static_cast<int>(chunkSize) : kWiredChunk;
    return chunked(kCmdWriteShootData, Dir::Write, nullptr, source, length, 0, chunk, Lock::None);
}

} // namespace zv::hid
