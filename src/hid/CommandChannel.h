#pragma once
// The command conversation with one device over its wired or its receiver interface: 64-byte
// requests (report id 4, checksum, command, length, address, payload), reply matching, status
// mapping, chunked transfers and the locks that let several threads share one device.

#include "hid/HidDevice.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace zv::hid {

// Result codes of every command operation.
inline constexpr int kResultSuccess = 1;
inline constexpr int kResultNoExchange =
    0; // no interface open, the read failed, or no reply was this request's
inline constexpr int kResultWriteFailed = -1;
inline constexpr int kResultReceiverAnswered = -101;
inline constexpr int kResultStatusFF = -102;
inline constexpr int kResultStatusFE = -103;
inline constexpr int kResultBadBlock = -201;

inline constexpr int kReportSize = 64;
inline constexpr uint8_t kReportId = 4;
inline constexpr int kWiredChunk = 56;
inline constexpr int kWirelessChunk = 24;
inline constexpr uint32_t kWiredTimeLimitMs = 1000;
inline constexpr uint32_t kWirelessTimeLimitMs = 5000;
inline constexpr int kDeviceInfoSize = 34;

enum Command : uint8_t {
    kCmdBeginConfig = 0x01,
    kCmdEndConfig = 0x02,
    kCmdReadDeviceInfo = 0x03,
    kCmdReadMemory = 0x05,
    kCmdWriteMemory = 0x06,
    kCmdReadConfigBlock = 0x07,
    kCmdWriteConfigBlock = 0x09,
    kCmdReadPage = 0x0A,
    kCmdWritePage = 0x0B,
    kCmdSendLightFrame = 0x12,
    kCmdWriteMacroData = 0x15,
    kCmdWriteShootData = 0x17,
    kCmdReadStatus = 0x1A,
    kCmdReadLedMap = 0x1B,
    kCmdClaimLighting = 0x1C,
    kCmdQueryLink = 0xAA,
};

// Sets bytes 1-2 to the sum of bytes 3..63.
void SetChecksum(uint8_t* report64);

class CommandChannel {
public:
    explicit CommandChannel(std::shared_ptr<HidBackend> backend = nullptr);
    ~CommandChannel();
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    // Channel management (the owner).
    void SetConnectionMode(int mode); // 2: receiver, 24-byte chunks; anything else: wired, 56
    bool SetConfigSize(uint16_t size);
    // The owner's open: under the transport lock open the wired (mode 1) or receiver (mode 2)
    // interface read/write, overlapped, shared; on success set open and the connection mode.
    bool OpenInterface(int mode, const std::string& path);
    // Clears open and closes both interfaces.
    void CloseInterfaces();

    // Exchanges: 1, 0, -1 (and -101 for Exchange).
    int Exchange(const uint8_t* request, uint32_t requestLength, uint8_t* reply, uint32_t replyLength,
                 uint32_t* bytesRead);
    int ExchangeQuick(const uint8_t* request, uint32_t requestLength, uint8_t* reply, uint32_t replyLength,
                      uint32_t* bytesRead);

    // Commands; each returns a result code.
    int BeginConfig();
    int EndConfig(int unused = 0);
    int ReadDeviceInfo(uint8_t* record34);
    int ReadMemory(uint8_t* destination, int length, int baseAddress);
    int WriteMemory(const uint8_t* source, int length, int baseAddress);
    int ReadConfigBlock(uint8_t* destination);
    int WriteConfigBlock(const uint8_t* source, int blockIndex);
    int ReadPage(uint8_t* destination, int length, int page, int pageSize);
    int WritePage(const uint8_t* source, int length, int page, int pageSize);
    int SendLightFrame(const uint8_t* source, int length);
    int WriteMacroData(const uint8_t* source, int length);
    int WriteShootData(const uint8_t* source, int length);
    int ReadStatus(uint8_t* destination, int length, int address);
    int ReadLedMap(uint8_t* destination);
    int ClaimLighting();
    bool QueryLink();
    // The EndConfig of a BeginConfig the device acknowledged, when it did not get through then
    // (the link dropped mid-write): 1 when none is owed or it got through now.
    int EndOwedConfig();

    // Fields. Flags are atomics so other threads may look at them without locks.
    std::atomic<uint16_t> configSize{512};
    std::atomic<int> busy{0}; // running Exchange calls; non-zero means busy
    std::atomic<int> open{0};
    std::atomic<int> syncFlag{0};
    // Set by an acknowledged BeginConfig, cleared by an acknowledged EndConfig.
    std::atomic<bool> configOwed{false};
    HidDevice wired;
    HidDevice receiver;
    std::recursive_mutex transportLock;
    std::recursive_mutex secondLock;
    std::recursive_mutex commandLock;
    std::recursive_mutex streamLock;
    std::atomic<int> wireless{0};
    std::atomic<uint8_t> chunkSize{kWirelessChunk};

private:
    enum class Lock { None, Command, Stream };
    enum class Dir { Read, Write };
    int chunked(uint8_t command, Dir dir, uint8_t* destination, const uint8_t* source, int length,
                uint32_t base, int chunk, Lock lock, bool lightFrame = false);
    int single(uint8_t command, int length, int address, uint8_t* reply64, uint32_t* bytesRead = nullptr);
    std::recursive_mutex* lockFor(Lock lock);

    // Set when an exchange on that interface may have left a reply on its way; the next exchange
    // drains the interface first. Guarded by the transport lock.
    bool staleWired_ = false;
    bool staleReceiver_ = false;
};

} // namespace zv::hid
