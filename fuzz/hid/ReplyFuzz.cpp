// Replies from a device are untrusted: feed arbitrary reply messages (any length, any bytes)
// to the command channel's commands over a socket pair and check it answers with a result code.
#include "hid/CommandChannel.h"
#include "hid/HidBackend.h"
#include "hid/ReportDescriptor.h"

#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

using namespace zv::hid;

namespace {

const uint8_t kDescriptor[] = {0x06, 0x1C, 0xFF, 0x09, 0x92, 0xA1, 0x01, 0x85, 0x04, 0x09, 0x01, 0x15,
                               0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x3F, 0x81, 0x02, 0x09, 0x02,
                               0x95, 0x3F, 0x91, 0x02, 0xC0};

// One interface whose connection is the near end of a socket pair; the far end holds the
// replies, then is shut for writing so a read past the last reply fails at once.
struct PairBackend : HidBackend {
    int far = -1;
    bool enumerate(std::vector<InterfaceInfo>&) override { return true; }
    std::unique_ptr<HidConnection> open(const std::string&, bool, bool, InterfaceInfo& info) override {
        int sv[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) return nullptr;
        far = sv[1];
        info.node = "pair";
        info.vendorId = 0x320F;
        info.productId = 0x7C1F;
        info.interfaceNumber = 1;
        info.descriptor.assign(kDescriptor, kDescriptor + sizeof kDescriptor);
        return MakeSeqpacketConnection(sv[0]);
    }
    std::vector<bool> present(const std::vector<PresenceQuery>& q) override { return std::vector<bool>(q.size(), true); }
};

void drain(int fd) {
    uint8_t buf[128];
    while (::recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    auto backend = std::make_shared<PairBackend>();
    CommandChannel ch(backend);
    const bool wireless = data[0] & 1;
    const int op = (data[0] >> 1) % 8;
    if (!ch.OpenInterface(wireless ? 2 : 1, "pair#vid_320f&pid_7c1f&mi_01")) return 0;
    // replies: [length byte][bytes]...
    size_t i = 1;
    while (i < size) {
        const size_t n = std::min<size_t>(data[i], size - i - 1);
        if (::send(backend->far, data + i + 1, n, MSG_NOSIGNAL | MSG_DONTWAIT) < 0) break; // queue full
        i += 1 + n;
    }
    ::shutdown(backend->far, SHUT_WR);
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
    drain(backend->far);
    if (r != 1 && r != 0 && r != -1 && r != -101 && r != -102 && r != -103) std::abort();
    ch.CloseInterfaces();
    ::close(backend->far);
    return 0;
}
