#pragma once
// Whole-file writes that never leave a half-written document: a temporary file in the same
// folder, synced, then renamed over the old one.

#include <filesystem>
#include <string_view>

namespace zv::windows {

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

} // namespace zv::windows
