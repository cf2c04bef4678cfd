#include "profiles/ProfilePaths.h"

#include "common/AppPaths.h"

#include <string>

namespace fs = std::filesystem;

namespace zv::profiles {

fs::path factoryDocumentPath(std::string_view kindFolder)
{
    return paths::defaultDataDir() / (std::string(kindFolder) + ".Json");
}

fs::path defaultLightPath() { return paths::defaultDataDir() / "default_light.json"; }

fs::path profileDocumentPath(std::string_view kindFolder, std::string_view uuid)
{
    return paths::userKindDir(kindFolder) / (std::string(uuid) + ".Json");
}

fs::path lightConfigPath(std::string_view kindFolder) { return paths::userKindDir(kindFolder) / "morva_light.config"; }

} // namespace zv::profiles
