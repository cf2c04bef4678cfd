#pragma once
// A fake simulator socket in a private folder, with the maker's interface plugged in.
#include "hid/FakeDevsim.h"
#include "hid/HidBackend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace zv::test {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        char tmpl[] = "/tmp/zv-hid-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

struct FakeBench {
    TempFolder dir;
    FakeDevsim sim{dir.path / "sim.sock"};
    std::shared_ptr<zv::hid::HidBackend> backend = zv::hid::MakeDevsimBackend(sim.socketPath());
    // the command collection of an interface with four collections
    static std::string commandPath(int id, uint16_t pid = 0x7c1f) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "devsim:%d#vid_320f&pid_%04x&mi_01&col04", id, pid);
        return buf;
    }
};

} // namespace zv::test
