#pragma once
// Where a device kind's profile documents live. The folders come from zv::paths, so tests redirect
// them with ZENTROVI_DATA_DIR and XDG_DATA_HOME.

#include <filesystem>
#include <string_view>

namespace zv::profiles {

// DefaultData/<kind folder>.Json: the factory profile of a kind ("mouse", "keyboard", ...).
std::filesystem::path factoryDocumentPath(std::string_view kindFolder);
// DefaultData/default_light.json: the built-in mode and zone names of every kind.
std::filesystem::path defaultLightPath();
// <user kind folder>/<uuid>.Json: a profile document. An identifier that is empty or holds a path
// separator or ".." gives an empty path (SetProfilePath ignores it; nothing is read or written).
std::filesystem::path profileDocumentPath(std::string_view kindFolder, std::string_view uuid);
// <user kind folder>/morva_light.config: the user light-effect list.
std::filesystem::path lightConfigPath(std::string_view kindFolder);

} // namespace zv::profiles
