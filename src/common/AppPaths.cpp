/*
 * Resolves program and user folders from environment variables, the running executable's location
 * and fixed fallbacks. Program data is looked up once per process, except that ZENTROVI_DATA_DIR
 * is read on every call. User folders are built from the XDG variables or the home folder and are
 * created on each call.
 */
#include "common/AppPaths.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace zv::paths {
namespace {

constexpr const char* kVendorFolder = "Talvorn Software";

// An empty variable counts as unset.
fs::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}

fs::path homeDir() {
    fs::path h = envPath("HOME");
    // Without HOME, the temp folder stands in as home.
    return h.empty() ? fs::temp_directory_path() : h;
}

fs::path ensured(fs::path p) {
    std::error_code ec;
    // Creation errors are kept in ec and not reported, so the path comes back whether or not the
    // folder exists.
    fs::create_directories(p, ec);
    return p;
}

} // namespace

fs::path executableDir() {
    std::error_code ec;
    // On Linux, /proc/self/exe links to the running executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path dataDirFor(const fs::path& exeDir) {
    // With no known executable folder, the install folder fixed at build time is used.
    if (exeDir.empty()) return fs::path(ZENTROVI_INSTALL_DATA_DIR);
    // Only a build tree has the marker; it names the source folder whose data the build uses.
    if (std::ifstream marker(exeDir / kBuildTreeMarker); marker) {
        std::string source;
        std::getline(marker, source);
        if (!source.empty()) return fs::path(source);
    }
    // An executable in /usr/bin gives /usr/share/zentrovi.
    return (exeDir.parent_path() / "share" / "zentrovi").lexically_normal();
}

fs::path dataDir() {
    if (fs::path p = envPath("ZENTROVI_DATA_DIR"); !p.empty()) return p;
    // Computed once, on the first call made while the variable is unset.
    static const fs::path found = dataDirFor(executableDir());
    return found;
}

bool dataComplete(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "skin" / "XML_MAIN.ui", ec) && fs::is_directory(dir / "DefaultData", ec);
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
