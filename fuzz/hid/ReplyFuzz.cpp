// Replies from a device are untrusted: answer the command channel's requests with arbitrary
// reply messages (any length, any bytes, one or several per request) and check it ends with a
// result code. Replies appear only as requests go out, the way a device answers: the channel
// throws away whatever is already waiting before it writes.
#include "hid/CommandChannel.h"
#include "hid/HidBackend.h"
#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

using namespace zv::hid;

namespace {

const uint8_t kDescriptor[] = {0x06, 0x1C, 0xFF, 0x09, 0x92, 0xA1, 0x01, 0x85, 0x04, 0x09,
                               0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x3F,
                               0x81, 0x02, 0x09, 0x02, 0x95, 0x3F, 0x91, 0x02, 0xC0};

// The replies of one request: one message or several.
using Answer = std::vector<std::vector<uint8_t>>;

// Each written request queues the next answer. The fd is always readable, and a read with no
// reply queued fails at once: for the channel that is what a silent device's time-out gives
// (0, no bytes), without the wait.
class ScriptedConnection final : public HidConnection {
public:
    ScriptedConnection(int readyFd, std::vector<Answer> answers)
        : ready_(readyFd), answers_(std::move(answers)) {}
    ~ScriptedConnection() override { ::close(ready_); }
    int fd() const override { return ready_; }
    long readReport(uint8_t* buf, size_t cap) override {
        if (pending_.empty()) return -1;
        const std::vector<uint8_t> m = std::move(pending_.front());
        pending_.pop_front();
        const size_t n = std::min(cap, m.size());
        std::copy(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(n), buf);
        return static_cast<long>(n);
    }
    int writeReport(const uint8_t*, size_t) override {
        if (next_ < answers_.size())
            for (const std::vector<uint8_t>& m : answers_[next_]) pending_.push_back(m);
        ++next_;
        return 1;
    }

private:
    int ready_;
    std::vector<Answer> answers_;
    size_t next_ = 0;
    std::deque<std::vector<uint8_t>> pending_;
};

struct ScriptedBackend : HidBackend {
    std::vector<Answer> answers;
    bool enumerate(std::vector<InterfaceInfo>&) override { return true; }
    std::unique_ptr<HidConnection> open(const std::string&, bool, bool, InterfaceInfo& info) override {
        const int ready = ::eventfd(1, EFD_CLOEXEC | EFD_NONBLOCK);
        if (ready < 0) return nullptr;
        info.node = "pair";
        info.vendorId = 0x320F;
        info.productId = 0x7C1F;
        info.interfaceNumber = 1;
        info.descriptor.assign(kDescriptor, kDescriptor + sizeof kDescriptor);
        return std::make_unique<ScriptedConnection>(ready, answers);
    }
    std::vector<bool> present(const std::vector<PresenceQuery>& q) override {
        return std::vector<bool>(q.size(), true);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto backend = std::make_shared<ScriptedBackend>();
    const bool wireless = data[0] & 1;
    const int op = (data[0] >> 1) % 8;
    // replies: [head][bytes]...; the head's low 7 bits are the length, its top bit keeps the
    // next reply in the same answer
    size_t i = 1;
    bool join = false;
    while (i < size) {
        const size_t n = std::min<size_t>(data[i] & 0x7F, size - i - 1);
        if (!join || backend->answers.empty()) backend->answers.emplace_back();
        backend->answers.back().emplace_back(data + i + 1, data + i + 1 + n);
        join = data[i] & 0x80;
        i += 1 + n;
    }
    CommandChannel ch(backend);
    if (!ch.OpenInterface(wireless ? 2 : 1, "pair#vid_320f&pid_7c1f&mi_01")) return 0;
    uint8_t buf[512] = {};
    int r = 0;
    switch (op) {
    case 0: r = ch.ReadDeviceInfo(buf); break;
    case 1: r = ch.ReadMemory(buf, 100, 0x20); break;
    case 2: r = ch.WriteMemory(buf, 130, 0); break;
    case 3: r = ch.ReadConfigBlock(buf); break;
    case 4: r = ch.ReadStatus(buf, 6, 0); break;
    case 5: r = ch.QueryLink() ? 1 : 0; break;
    case 6: r = ch.SendLightFrame(buf, 100); break;
    default: r = ch.BeginConfig(); break;
    }
    if (r != 1 && r != 0 && r != -1 && r != -101 && r != -102 && r != -103) std::abort();
    ch.CloseInterfaces();
    return 0;
}
