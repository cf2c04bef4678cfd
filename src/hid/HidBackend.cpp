/*
 * Keeps the default backend for the whole process. It is created on first request from the
 * environment and can be replaced at any time. The mutex ensures that callers asking at the same
 * time get the same one.
 */
#include "hid/HidBackend.h"

#include "common/DevsimWire.h"

#include <cstdlib>
#include <mutex>

namespace zv::hid {
namespace {

std::mutex g_mutex;
std::shared_ptr<HidBackend> g_backend;

} // namespace

std::shared_ptr<HidBackend> DefaultBackend() {
    std::lock_guard lock(g_mutex);
    if (!g_backend) {
        const char* sock = std::getenv(std::string(devsim::kEnvSocket).c_str());
        // A set but empty variable counts as unset and gives hidraw.
        g_backend = sock && *sock ? MakeDevsimBackend(sock) : MakeHidrawBackend();
    }
    return g_backend;
}

void SetDefaultBackend(std::shared_ptr<HidBackend> backend) {
    std::lock_guard lock(g_mutex);
    g_backend = std::move(backend);
}

void UseDevsim(const std::string& socketPath) {
    SetDefaultBackend(MakeDevsimBackend(socketPath));
}

} // namespace zv::hid
