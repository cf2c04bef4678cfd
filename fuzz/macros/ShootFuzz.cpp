// Arbitrary bytes as an imported recoil pattern: the import either refuses them and leaves the gun's
// document as it was, or takes them whole; the bullets and the image of what was taken never fail.

#include "macros/ShootData.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string tmpl = (base / "zv-fuzz-shoot.XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const fs::path source = folder.path / "in.shoot";
    const fs::path user = folder.path / zv::macros::ShootDocumentName(0);
    const std::string kept = "{\"Events\":[]}";
    std::ofstream(user, std::ios::binary | std::ios::trunc) << kept;
    std::ofstream(source, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto result = zv::macros::ImportShootDocument(source, folder.path, 0);
    const std::string now = read(user);
    const std::string given(reinterpret_cast<const char*>(data), size);
    if (result == zv::macros::CopyResult::Done ? now != given : now != kept) std::abort();
    const auto image = zv::macros::BuildShootFolderImage(folder.path);
    // Taken: at most 30 bullets, so the image always fits.
    if (result == zv::macros::CopyResult::Done && image.size() > 16 + 24 + 4 * 180) std::abort();
    return 0;
}
