#include "profiles/JsonFile.h"

#include "common/DebugLog.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zv::json {
namespace {

// Joins the parts only when the channel is on (and without operator+, which GCC 12 warns about
// wrongly at -O2).
template <class... Parts> void trace(const Parts&... parts) {
    if (!log::enabled(log::Channel::Profiles)) return;
    std::string text;
    (text.append(parts), ...);
    log::write(log::Channel::Profiles, text);
}

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a write really replaces: a symbolic link is followed, so a linked profile stays linked.
fs::path replacedFile(const fs::path& path) {
    fs::path p = path;
    for (int hops = 0; hops < 16; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) break;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) break;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return p;
}

// The permissions open() would give a new file: 0666 less the umask. Read from the process status
// rather than set and reset with umask(), which would race with other threads creating files.
mode_t newFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        try {
            mask = static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
        } catch (const std::exception&) {
        }
        break;
    }
    return 0666 & ~mask;
}

} // namespace

std::string ReadFileBounded(const fs::path& path, std::size_t limit, bool& ok) {
    ok = false;
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const int openError = f.fd < 0 ? errno : 0;
    trace("readjsonFile 错误吗：：", std::to_string(openError), "\n");
    if (f.fd < 0) return {};

    // Only regular files: a FIFO or a device would block or never end.
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) return {};

    const auto size = static_cast<std::size_t>(st.st_size);
    std::string text(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(f.fd, text.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // A file that grew meanwhile is not the one that was measured.
    char extra = 0;
    if (got != size || ::read(f.fd, &extra, 1) != 0) return {};
    ok = true;
    return text;
}

std::string readjsonFile(const fs::path& path) {
    bool ok = false;
    return ReadFileBounded(path, kMaxDocumentBytes, ok);
}

Json::Value ParseJson(std::string_view text, std::string* error) {
    // A byte-order mark (some editors add one) is not part of the document: without this, an
    // edited profile would read as broken and be replaced by the factory one.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Json::Value root;
    try {
        Json::Reader reader;
        if (!reader.parse(text.data(), text.data() + text.size(), root, true)) {
            if (error) *error = reader.getFormattedErrorMessages();
            return Json::Value();
        }
    } catch (const std::exception& e) {
        // The reader throws on nesting deeper than its stack limit: a file built to do that is
        // refused like any other broken one.
        if (error) *error = e.what();
        return Json::Value();
    }
    if (error) error->clear();
    return root;
}

Json::Value ReadJson(const fs::path& path, std::string* error) {
    const std::string text = readjsonFile(path);
    if (text.empty()) {
        trace(path.string(), "\n");
        if (error) *error = "unreadable or empty file";
        return Json::Value();
    }
    std::string why;
    Json::Value root = ParseJson(text, &why);
    if (!why.empty()) trace(path.string(), ": ", why, "\n");
    if (error) *error = std::move(why);
    return root;
}

bool WriteJson(const fs::path& path, const Json::Value& value) {
    std::string text;
    try {
        Json::StyledWriter writer;
        text = writer.write(value);
    } catch (const std::exception&) {
        return false;
    }
    text += '\n';
    // A document the reader would refuse must not replace a readable one: the next load would
    // take the profile for broken and recreate it from the factory document.
    if (text.size() > kMaxDocumentBytes) {
        trace("WriteJson: document too large for ", path.string(), "\n");
        return false;
    }

    const fs::path target = replacedFile(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmpName = ".";
    tmpName.append(target.filename().string()).append(".XXXXXX");
    std::string tmpl = (folder / tmpName).string();
    Fd f(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (f.fd < 0) {
        trace("WriteJson: cannot create a file beside ", path.string(), "\n");
        return false;
    }
    // Keep the permissions of the document being replaced; a new one gets what open() would give.
    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode();
    const bool ok =
        ::fchmod(f.fd, mode) == 0 && writeAll(f.fd, text.data(), text.size()) && ::fsync(f.fd) == 0;
    const int closed = ::close(f.fd);
    f.fd = -1;
    if (!ok || closed != 0 || ::rename(tmpl.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        trace("WriteJson failed: ", path.string(), " errno ", std::to_string(err), "\n");
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

std::filesystem::path KeepBrokenCopy(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxCopies = 20;
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return {};
    fs::path copy = path;
    copy += ".broken";
    const auto numbered = [&copy](int n) {
        fs::path p = copy;
        p += "." + std::to_string(n);
        return p;
    };
    // Bytes some copy already holds (a recreated document read as broken again) need no other.
    const std::string bytes = readjsonFile(path);
    int free = 0;
    for (int n = 0; n <= kMaxCopies; ++n) {
        const fs::path p = n == 0 ? copy : numbered(n);
        if (!fs::exists(p, ec)) {
            if (free == 0 && n > 0) free = n;
            continue;
        }
        if (!bytes.empty() && readjsonFile(p) == bytes) return {};
    }
    // The newest copy is "<name>.broken"; an older one moves to the first free number, never over
    // another copy.
    if (fs::exists(copy, ec)) {
        if (free == 0) return {};
        fs::rename(copy, numbered(free), ec);
        if (ec) return {};
    }
    if (!fs::copy_file(path, copy, fs::copy_options::none, ec)) return {};
    return copy;
}

int RemoveWriteLeftovers(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    static const char* const kExtensions[] = {".json", ".ini", ".config", ".light", ".mac", ".shoot"};
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ".<document>.XXXXXX": mkostemp's six letters or digits after the document's own name.
        if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') continue;
        bool suffix = true;
        for (std::size_t i = name.size() - 6; i < name.size(); ++i)
            suffix = suffix && std::isalnum(static_cast<unsigned char>(name[i]));
        std::string document = name.substr(1, name.size() - 8);
        for (char& c : document) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool known = false;
        for (const char* ext : kExtensions) {
            const std::string e(ext);
            known = known || (document.size() > e.size() &&
                              document.compare(document.size() - e.size(), e.size(), e) == 0);
        }
        std::error_code fe;
        if (!suffix || !known || !it->is_regular_file(fe) || it->is_symlink(fe)) continue;
        if (fs::remove(it->path(), fe)) ++removed;
    }
    return removed;
}

std::string MakeTimeStamp() {
    return MakeTimeStamp(std::chrono::system_clock::now());
}

std::string MakeTimeStamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(when.time_since_epoch());
    const auto whole = floor<std::chrono::seconds>(sinceEpoch);
    const auto ms = (sinceEpoch - whole).count();
    const std::time_t t = static_cast<std::time_t>(whole.count());
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d_%02d_%02d_%02d_%02d_%02d_%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

namespace get {

const Json::Value* member(const Json::Value& obj, const char* key) {
    if (!obj.isObject()) return nullptr;
    const Json::Value* v = obj.find(key, key + std::char_traits<char>::length(key));
    return (v && !v->isNull()) ? v : nullptr;
}

const Json::Value* element(const Json::Value& arr, Json::ArrayIndex i) {
    if (!arr.isArray() || i >= arr.size()) return nullptr;
    const Json::Value& v = arr[i];
    return v.isNull() ? nullptr : &v;
}

long long asInt(const Json::Value& v) {
    if (v.isInt64()) return static_cast<long long>(v.asInt64());
    if (v.isUInt64()) return static_cast<long long>(v.asUInt64()); // wraps; callers keep low bits
    if (v.isDouble()) {
        const double d = v.asDouble();
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
        return static_cast<long long>(d);
    }
    if (v.isBool()) return v.asBool() ? 1 : 0;
    return 0;
}

bool asBool(const Json::Value& v) {
    if (v.isBool()) return v.asBool();
    if (v.isInt64()) return v.asInt64() != 0;
    if (v.isUInt64()) return v.asUInt64() != 0;
    if (v.isDouble()) return v.asDouble() != 0.0;
    return false;
}

std::string asString(const Json::Value& v) {
    return v.isString() ? v.asString() : std::string();
}

long long intOf(const Json::Value& obj, const char* key) {
    const Json::Value* v = member(obj, key);
    return v ? asInt(*v) : 0;
}

bool boolOf(const Json::Value& obj, const char* key) {
    const Json::Value* v = member(obj, key);
    return v ? asBool(*v) : false;
}

std::string stringOf(const Json::Value& obj, const char* key) {
    const Json::Value* v = member(obj, key);
    return v ? asString(*v) : std::string();
}

} // namespace get

Json::Value& asObject(Json::Value& v) {
    if (!v.isObject()) v = Json::Value(Json::objectValue);
    return v;
}

Json::Value& asArray(Json::Value& v) {
    if (!v.isArray()) v = Json::Value(Json::arrayValue);
    return v;
}

} // namespace zv::json
