#include "common/AppPaths.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace zv::paths {
namespace {

constexpr const char* kVendorFolder = "Talvorn Software";

fs::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}

fs::path homeDir() {
    fs::path h = envPath("HOME");
    return h.empty() ? fs::temp_directory_path() : h;
}

fs::path ensured(fs::path p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

} // namespace

fs::path dataDir() {
    if (fs::path p = envPath("ZENTROVI_DATA_DIR"); !p.empty()) return p;
    std::error_code ec;
    const fs::path installed = ZENTROVI_INSTALL_DATA_DIR;
    if (fs::is_directory(installed / "DefaultData", ec)) return installed;
    return fs::path(ZENTROVI_SOURCE_DATA_DIR);
}

fs::path defaultDataDir() {
    return dataDir() / "DefaultData";
}
fs::path skinDir() {
    return dataDir() / "skin";
}
fs::path fontDir() {
    return dataDir() / "Font";
}

fs::path userDataDir() {
    fs::path base = envPath("XDG_DATA_HOME");
    if (base.empty()) base = homeDir() / ".local" / "share";
    return ensured(base / kVendorFolder);
}

fs::path userKindDir(std::string_view kindFolder) {
    return ensured(userDataDir() / fs::path(kindFolder));
}

fs::path configDir() {
    fs::path base = envPath("XDG_CONFIG_HOME");
    if (base.empty()) base = homeDir() / ".config";
    return ensured(base / kVendorFolder);
}

fs::path settingsFile() {
    return configDir() / "Zentrovi.ini";
}

} // namespace zv::paths
