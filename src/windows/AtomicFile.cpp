/*
 * Replaces a file in a single step: the contents go to a hidden temporary file in the same
 * directory, which is then renamed over the target.
 */
#include "windows/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace zv::windows {

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents)
{
    std::error_code ec;
    // An error here is ignored; mkstemp then fails and false is returned.
    std::filesystem::create_directories(file.parent_path(), ec);
    // For "/cfg/app.ini" the template becomes "/cfg/.app.ini.XXXXXX", so the rename stays within
    // one directory.
    std::string tmp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, which keeps the loop from spinning.
        ok = n > 0;
        if (ok) {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // Permissions are set and the data flushed to disk before the rename makes the file visible.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // The descriptor is closed even after a failure.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok)
        ::unlink(tmp.c_str());
    return ok;
}

} // namespace zv::windows
