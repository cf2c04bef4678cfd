/*
 * Drives the headset chip's configuration library through five entry points looked up with dlsym.
 * Load opens the library and resolves them. Start initialises it, builds the device list, picks
 * one playback and one capture endpoint and reads each one's feature list. Read and Write then
 * pass named properties to PropertyControl for the chosen endpoint, sending names as UTF-16 and
 * turning zero-terminated UTF-16 answers into 8-bit text. Until Start has found an endpoint, Read
 * and Write on that side return false, and each call reuses the same fixed exchange buffers.
 */
#include "headset/ConfLibBackend.h"

#include "common/DebugLog.h"

#include <dlfcn.h>

#include <cstring>

namespace zv::headset {

namespace {

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::Devices, text);
}

// Widens each byte to one UTF-16 unit without decoding; this is correct for ASCII input such as
// the property names, not for multi-byte UTF-8.
std::u16string utf16(std::string_view ascii) {
    std::u16string s;
    s.reserve(ascii.size());
    for (char c : ascii) s.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return s;
}

// Zero-terminated UTF-16 text in a buffer of `bytes` bytes, as 8-bit text (property values are
// numbers and commas).
std::string textOf(const unsigned char* buffer, std::size_t bytes) {
    std::string out;
    // Reads two bytes per unit in host byte order. An odd last byte is skipped, a buffer without a
    // zero unit is read to its end, and units above 127 become '?'.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        char16_t c;
        std::memcpy(&c, buffer + i, sizeof c);
        if (c == 0) break;
        out.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return out;
}

// Casts the dlsym result to the entry point's function type; a missing symbol gives nullptr, which
// Load checks.
template <class F> F symbol(void* handle, const char* name) {
    return reinterpret_cast<F>(dlsym(handle, name));
}

} // namespace

ConfLibBackend::~ConfLibBackend() {
    // Kept loaded for the rest of the run: its threads or callbacks may outlive this object.
}

std::unique_ptr<ConfLibBackend> ConfLibBackend::Load(const std::filesystem::path& path, LoadResult* result) {
    auto set = [result](LoadResult r) {
        if (result) *result = r;
    };
    std::error_code ec;
    // The error_code overload keeps an unreadable path from throwing; an empty path or anything
    // but a regular file counts as Missing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        set(LoadResult::Missing);
        return nullptr;
    }
    // RTLD_LOCAL: the library's own dependencies are found beside it through its run path.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        debugOut(std::string("headset library not loadable: ") + (why ? why : "?"));
        set(LoadResult::NotLoadable);
        return nullptr;
    }
    std::unique_ptr<ConfLibBackend> b(new ConfLibBackend);
    b->m_handle = handle;
    b->m_init = symbol<ConfLibInitFn>(handle, "ConfLibInit");
    b->m_createList = symbol<CreateDeviceListFn>(handle, "CreateDeviceList");
    b->m_count = symbol<GetDeviceCountFn>(handle, "GetDeviceCount");
    b->m_byId = symbol<GetDeviceByIdFn>(handle, "GetDeviceById");
    b->m_property = symbol<PropertyControlFn>(handle, "PropertyControl");
    // All five entry points are required; when any is missing the handle is closed here, since no
    // backend owns it yet.
    if (!b->m_init || !b->m_createList || !b->m_count || !b->m_byId || !b->m_property) {
        debugOut("headset library lacks an entry point");
        dlclose(handle);
        set(LoadResult::SymbolMissing);
        return nullptr;
    }
    set(LoadResult::Loaded);
    return b;
}

void ConfLibBackend::Start(std::vector<std::string>& messages) {
    // A failed ConfLibInit is reported to the caller but leaves m_initialised false.
    if (m_init() != 0) {
        messages.emplace_back("ConfLibInit called failed!");
        // The rest still runs, as the library may answer anyway.
    } else {
        m_initialised = true;
    }
    m_createList();
    int n = 0;
    // List 0 is searched for playback and list 1 for capture; with a failed count or no playback
    // devices, Start returns before the capture search and both feature queries.
    if (m_count(0, &n) != 0 || n <= 0) return;
    // Playback: the first ready endpoint of the first type in this order.
    for (std::int32_t type : {1, 12, 7, 4}) {
        // Every device is scanned for the current type before the next type is tried, so a ready
        // type-1 device late in the list wins over a type-12 device early in it.
        for (int i = 0; i < n && !m_output.present; ++i) {
            XearDevice d{};
            if (m_byId(0, i, &d) == 0 && d.type == type && d.state == 1) {
                m_output.device = d;
                m_output.present = true;
            }
        }
        if (m_output.present) break;
    }
    int inputs = 0;
    if (m_count(1, &inputs) == 0)
        for (int i = 0; i < inputs; ++i) {
            XearDevice d{};
            // Capture takes the first type-2 device whatever its state, unlike playback, which
            // needs state 1.
            if (m_byId(1, i, &d) == 0 && d.type == 2) {
                m_input.device = d;
                m_input.present = true;
                break;
            }
        }
    queryFeatures(m_input, messages);
    queryFeatures(m_output, messages);
}

void ConfLibBackend::queryFeatures(Endpoint& e, std::vector<std::string>& messages) {
    // An endpoint with type below 1 is skipped and its features stay {0, 0, 0}.
    if (!e.present || e.device.type < 1) return;
    std::array<unsigned char, 2048> buffer{};
    void* value = buffer.data();
    const std::u16string name = utf16("GetSupportFeature");
    // The library receives the address of the buffer pointer; on failure the features keep their
    // previous values and no message is added.
    if (m_property(e.device, name.c_str(), &value, nullptr, 0) != 0) return;
    // Forcing the last UTF-16 unit to zero keeps textOf inside the buffer even when the answer
    // fills it.
    buffer[buffer.size() - 1] = buffer[buffer.size() - 2] = 0;
    const std::string text = textOf(buffer.data(), buffer.size());
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Splits on commas and drops empty fields, so indices count only non-empty fields:
    // "3,,5,1,2,8,9,4" gives seven pieces and features {3, 8, 4}.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty()) pieces.push_back(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // With fewer than seven fields the features stay unchanged and a message is added.
    if (pieces.size() < 7) {
        messages.emplace_back("UpdateAPOAvailable failed!");
        return;
    }
    auto number = [](const std::string& s) {
        char* end = nullptr;
        // Text without a leading number gives 0.
        const long v = std::strtol(s.c_str(), &end, 10);
        return static_cast<std::int32_t>(v);
    };
    e.features = {number(pieces[0]), number(pieces[4]), number(pieces[6])};
}

bool ConfLibBackend::call(const Endpoint& e, std::string_view property, void* value, const Extra& extra,
                          bool set) {
    if (!e.present) return false;
    // Set calls use the extra-out buffer and get calls use the extra-in buffer.
    unsigned char* extraBuffer = m_buffers[set ? 1 : 3].data();
    void* extraPtr = extraBuffer;
    // Extra values are copied at four bytes each, zero-padded and capped at 1024 bytes; {4, -1, 0}
    // fills the first 12 bytes. With no extra the buffer is untouched and the library receives
    // nullptr instead.
    if (!extra.empty()) {
        std::memset(extraBuffer, 0, 1024);
        std::memcpy(extraBuffer, extra.data(), std::min<std::size_t>(extra.size() * 4, 1024));
    }
    const std::u16string name = utf16(property);
    // The last argument selects set (1) or get (0); only a zero return counts as success.
    return m_property(e.device, name.c_str(), &value, extra.empty() ? nullptr : &extraPtr, set ? 1 : 0) == 0;
}

bool ConfLibBackend::Read(Side side, std::string_view property, const Extra& extra, std::string& text) {
    auto& in = m_buffers[2];
    // Clearing the value-in buffer first means a short answer still ends in zeros.
    in.fill(0);
    if (!call(side == Side::Output ? m_output : m_input, property, in.data(), extra, false)) return false;
    in[in.size() - 1] = in[in.size() - 2] = 0;
    text = textOf(in.data(), in.size());
    return true;
}

bool ConfLibBackend::Write(Side side, std::string_view property, const PropertyValue& value,
                           const Extra& extra) {
    auto& out = m_buffers[0];
    out.fill(0);
    // The value's raw bytes go at the start of the zeroed value-out buffer, as float or integer by
    // kind.
    if (value.kind == PropertyValue::Kind::Float)
        std::memcpy(out.data(), &value.f, sizeof value.f);
    else
        std::memcpy(out.data(), &value.i, sizeof value.i);
    return call(side == Side::Output ? m_output : m_input, property, out.data(), extra, true);
}

// The equaliser needs the playback endpoint; voice effect, microphone and monitoring all need the
// capture endpoint.
Capabilities ConfLibBackend::Can() const {
    Capabilities c;
    c.equaliser = m_output.present;
    c.voiceEffect = m_input.present;
    c.microphone = m_input.present;
    c.monitoring = m_input.present;
    return c;
}

} // namespace zv::headset
