#include "profiles/ProfilePaths.h"

#include "common/AppPaths.h"

#include <string>

namespace fs = std::filesystem;

namespace zv::profiles {

fs::path factoryDocumentPath(std::string_view kindFolder) {
    return paths::defaultDataDir() / (std::string(kindFolder) + ".Json");
}

fs::path defaultLightPath() {
    return paths::defaultDataDir() / "default_light.json";
}

fs::path profileDocumentPath(std::string_view kindFolder, std::string_view uuid) {
    // The identifier comes from the profile list, a file the user can edit: it names a file in
    // the kind's folder and nothing else.
    const bool safe = !uuid.empty() &&
                      uuid.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
                      uuid.find("..") == std::string_view::npos;
    if (!safe) return {};
    return paths::userKindDir(kindFolder) / (std::string(uuid) + ".Json");
}

fs::path lightConfigPath(std::string_view kindFolder) {
    return paths::userKindDir(kindFolder) / "morva_light.config";
}

} // namespace zv::profiles
