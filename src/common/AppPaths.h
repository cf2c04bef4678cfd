#pragma once
// Where the program finds its own data and keeps the user's. Every folder can be redirected for
// tests: ZENTROVI_DATA_DIR (program data), XDG_DATA_HOME (user data), XDG_CONFIG_HOME (settings).

#include <filesystem>
#include <string_view>

namespace zv::paths {

// The file a build writes next to each program it builds, naming the source folder; an
// installed program has none.
inline constexpr const char* kBuildTreeMarker = "zentrovi-source-tree";

// The program's data folder holding "DefaultData", "skin" and "Font": ZENTROVI_DATA_DIR when set,
// else dataDirFor(the executable's folder).
std::filesystem::path dataDir();
// The source folder named by the build-tree marker in exeDir, else exeDir/../share/zentrovi.
std::filesystem::path dataDirFor(const std::filesystem::path& exeDir);
std::filesystem::path executableDir(); // empty when unknown
// True when dir holds what the program cannot start without: the main skin and the factory data.
bool dataComplete(const std::filesystem::path& dir);
std::filesystem::path defaultDataDir(); // read only: the program never writes it
std::filesystem::path skinDir();
std::filesystem::path fontDir();

// "$XDG_DATA_HOME/Talvorn Software" (default ~/.local/share/...), created when missing.
std::filesystem::path userDataDir();
// A device kind's sub-folder of the user data folder ("mouse", "keyboard", "MousePad", "HD"),
// created when missing.
std::filesystem::path userKindDir(std::string_view kindFolder);

// "$XDG_CONFIG_HOME/Talvorn Software" (default ~/.config/...), created when missing.
std::filesystem::path configDir();
// The INI settings file that holds "LANGUAGE" and the other persisted choices.
std::filesystem::path settingsFile();

} // namespace zv::paths
