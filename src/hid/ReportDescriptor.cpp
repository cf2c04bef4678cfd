#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <map>

namespace zv::hid {
namespace {

constexpr size_t kMaxReportBytes = 4096; // largest report the kernel hands out
constexpr size_t kMaxCaps = 4096;        // per report type and collection
constexpr size_t kMaxLocalUsages = 1024;
constexpr int kMaxDepth = 64;
constexpr int kMaxPush = 16;
constexpr uint32_t kMaxFieldBits = 256;

struct Globals {
    uint16_t usagePage = 0;
    int32_t logicalMin = 0, logicalMax = 0;
    int32_t physicalMin = 0, physicalMax = 0;
    int32_t unitExponent = 0;
    uint32_t unit = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

struct Locals {
    std::vector<uint32_t> usages; // extended usages (page << 16 | usage)
    bool haveMin = false, haveMax = false;
    uint32_t usageMin = 0, usageMax = 0;
    void clear() { *this = Locals{}; }
};

int32_t signedValue(uint32_t v, int size) {
    switch (size) {
    case 1: return static_cast<int8_t>(v);
    case 2: return static_cast<int16_t>(v);
    default: return static_cast<int32_t>(v);
    }
}

uint32_t extend(uint32_t usage, int size, uint16_t page) {
    return size == 4 ? usage : (static_cast<uint32_t>(page) << 16) | (usage & 0xFFFF);
}

class Parser {
public:
    bool parse(const uint8_t* d, size_t n, ParsedDescriptor& out) {
        size_t i = 0;
        while (i < n) {
            const uint8_t prefix = d[i];
            if (prefix == 0xFE) { // long item: skip
                if (i + 2 >= n) return false;
                const size_t len = d[i + 1];
                if (i + 3 + len > n) return false;
                i += 3 + len;
                continue;
            }
            static constexpr int kSizes[4] = {0, 1, 2, 4};
            const int size = kSizes[prefix & 3];
            if (i + 1 + size > n) return false;
            uint32_t v = 0;
            for (int k = 0; k < size; ++k) v |= static_cast<uint32_t>(d[i + 1 + k]) << (8 * k);
            const int type = (prefix >> 2) & 3;
            const int tag = prefix >> 4;
            i += 1 + size;
            bool ok = true;
            if (type == 0)
                ok = main(tag, v);
            else if (type == 1)
                ok = global(tag, v, size);
            else if (type == 2)
                ok = local(tag, v, size);
            if (!ok) return false;
        }
        if (depth_ != 0) return false;
        finish(out);
        return true;
    }

private:
    bool global(int tag, uint32_t v, int size) {
        switch (tag) {
        case 0: g_.usagePage = static_cast<uint16_t>(v); break;
        case 1: g_.logicalMin = signedValue(v, size); break;
        case 2:
            g_.logicalMax = size < 4 && g_.logicalMin >= 0 ? static_cast<int32_t>(v) : signedValue(v, size);
            break;
        case 3: g_.physicalMin = signedValue(v, size); break;
        case 4:
            g_.physicalMax = size < 4 && g_.physicalMin >= 0 ? static_cast<int32_t>(v) : signedValue(v, size);
            break;
        case 5:
            g_.unitExponent = static_cast<int32_t>(v & 0xF) >= 8 ? static_cast<int32_t>(v & 0xF) - 16
                                                                 : static_cast<int32_t>(v & 0xF);
            break;
        case 6: g_.unit = v; break;
        case 7:
            // the kernel takes fields up to 256 bits; wider ones are malformed
            if (v > kMaxFieldBits) return false;
            g_.reportSize = v;
            break;
        case 8:
            if (v == 0 || v > 255) return false;
            g_.reportId = static_cast<uint8_t>(v);
            usesIds_ = true;
            break;
        case 9:
            if (v > kMaxReportBytes * 8) return false;
            g_.reportCount = v;
            break;
        case 10:
            if (stack_.size() >= kMaxPush) return false;
            stack_.push_back(g_);
            break;
        case 11:
            if (stack_.empty()) return false;
            g_ = stack_.back();
            stack_.pop_back();
            break;
        default: break;
        }
        return true;
    }

    bool local(int tag, uint32_t v, int size) {
        switch (tag) {
        case 0:
            if (l_.usages.size() < kMaxLocalUsages) l_.usages.push_back(extend(v, size, g_.usagePage));
            break;
        case 1:
            l_.usageMin = extend(v, size, g_.usagePage);
            l_.haveMin = true;
            break;
        case 2:
            l_.usageMax = extend(v, size, g_.usagePage);
            l_.haveMax = true;
            break;
        default: break;
        }
        return true;
    }

    bool main(int tag, uint32_t v) {
        switch (tag) {
        case 0xA: { // collection
            if (depth_ >= kMaxDepth) return false;
            if (depth_ == 0) {
                TopCollection c;
                const uint32_t u = firstUsage();
                c.usagePage = static_cast<uint16_t>(u >> 16);
                c.usage = static_cast<uint16_t>(u);
                tops_.push_back(std::move(c));
            }
            ++depth_;
            break;
        }
        case 0xC:
            if (depth_ == 0) return false;
            --depth_;
            break;
        case 0x8:
            if (!field(ReportType::Input, v)) return false;
            break;
        case 0x9:
            if (!field(ReportType::Output, v)) return false;
            break;
        case 0xB:
            if (!field(ReportType::Feature, v)) return false;
            break;
        default: break;
        }
        l_.clear();
        return true;
    }

    uint32_t firstUsage() const {
        if (!l_.usages.empty()) return l_.usages.front();
        if (l_.haveMin) return l_.usageMin;
        return static_cast<uint32_t>(g_.usagePage) << 16;
    }

    bool field(ReportType type, uint32_t flags) {
        const uint32_t bits = g_.reportSize * g_.reportCount;
        uint32_t& offset = offsets_[{static_cast<int>(type), g_.reportId}];
        if (offset + bits > kMaxReportBytes * 8) return false;
        const uint32_t start = offset;
        offset += bits;
        if (depth_ == 0 || tops_.empty()) return true; // fields outside any collection carry nothing we use
        TopCollection& top = tops_.back();
        ReportTypeCaps& caps = top.types[static_cast<int>(type)];
        if (g_.reportId) {
            auto& ids = top.reportIds;
            if (std::find(ids.begin(), ids.end(), g_.reportId) == ids.end()) {
                ids.push_back(g_.reportId);
                std::sort(ids.begin(), ids.end());
            }
        }
        const uint16_t len = static_cast<uint16_t>(1 + (offset + 7) / 8);
        caps.byteLength = std::max(caps.byteLength, len);
        if ((flags & 1) || bits == 0) return true; // constant: padding
        if (caps.buttons.size() + caps.values.size() >= kMaxCaps) return true;

        const bool variable = flags & 2;
        const bool isRange = l_.usages.empty() && l_.haveMin && l_.haveMax;
        const uint32_t rmin = isRange ? l_.usageMin : 0;
        const uint32_t rmax = isRange ? std::max(l_.usageMax, l_.usageMin) : 0;
        const uint16_t page = static_cast<uint16_t>(
            (isRange ? rmin : (l_.usages.empty() ? g_.usagePage << 16 : l_.usages.front())) >> 16);

        if (!variable || (g_.reportSize == 1 && g_.logicalMin == 0 && g_.logicalMax == 1)) {
            ButtonCaps b;
            b.usagePage = page;
            b.reportId = g_.reportId;
            b.isArray = !variable;
            b.bitOffset = 8 + start;
            b.bitSize = static_cast<uint16_t>(g_.reportSize);
            b.reportCount = static_cast<uint16_t>(g_.reportCount);
            b.logicalMin = g_.logicalMin;
            b.logicalMax = g_.logicalMax;
            if (isRange) {
                b.isRange = true;
                b.usageMin = static_cast<uint16_t>(rmin);
                b.usageMax = static_cast<uint16_t>(std::min<uint32_t>(rmax, (rmin & 0xFFFF0000u) | 0xFFFF));
            } else if (l_.usages.size() > 1) {
                // a usage list: the range it spans, in list order for arrays
                uint16_t lo = 0xFFFF, hi = 0;
                for (uint32_t u : l_.usages) {
                    lo = std::min<uint16_t>(lo, static_cast<uint16_t>(u));
                    hi = std::max<uint16_t>(hi, static_cast<uint16_t>(u));
                }
                b.isRange = true;
                b.usageMin = lo;
                b.usageMax = hi;
            } else {
                const uint16_t u = static_cast<uint16_t>(l_.usages.empty() ? 0 : l_.usages.front());
                b.usageMin = b.usageMax = u;
            }
            caps.buttons.push_back(b);
            return true;
        }

        ValueCaps base;
        base.reportId = g_.reportId;
        base.bitSize = static_cast<uint16_t>(g_.reportSize);
        base.logicalMin = g_.logicalMin;
        base.logicalMax = g_.logicalMax;
        base.physicalMin = g_.physicalMin;
        base.physicalMax = g_.physicalMax;
        base.unit = g_.unit;
        base.unitExponent = g_.unitExponent;
        base.hasNull = flags & 0x40;
        if (isRange || l_.usages.size() <= 1) {
            ValueCaps v = base;
            v.usagePage = page;
            v.bitOffset = 8 + start;
            v.reportCount = static_cast<uint16_t>(g_.reportCount);
            if (isRange) {
                // a range names one usage per field at most
                const uint32_t span = std::max<uint32_t>(g_.reportCount, 1) - 1;
                const uint32_t last = std::min<uint32_t>({rmax, rmin + span, (rmin & 0xFFFF0000u) | 0xFFFF});
                v.isRange = true;
                v.usageMin = static_cast<uint16_t>(rmin);
                v.usageMax = static_cast<uint16_t>(last);
            } else {
                v.usageMin = v.usageMax = static_cast<uint16_t>(l_.usages.empty() ? 0 : l_.usages.front());
            }
            caps.values.push_back(v);
            return true;
        }
        // explicit usages: one record per usage, the last one takes the remaining fields
        const uint32_t n = static_cast<uint32_t>(l_.usages.size());
        for (uint32_t k = 0; k < n && k < g_.reportCount; ++k) {
            if (caps.buttons.size() + caps.values.size() >= kMaxCaps) break;
            ValueCaps v = base;
            v.usagePage = static_cast<uint16_t>(l_.usages[k] >> 16);
            v.usageMin = v.usageMax = static_cast<uint16_t>(l_.usages[k]);
            v.bitOffset = 8 + start + k * g_.reportSize;
            v.reportCount = static_cast<uint16_t>(k + 1 == n ? g_.reportCount - k : 1);
            caps.values.push_back(v);
        }
        return true;
    }

    void finish(ParsedDescriptor& out) {
        out.usesReportIds = usesIds_;
        out.collections = std::move(tops_);
    }

    Globals g_;
    Locals l_;
    std::vector<Globals> stack_;
    std::vector<TopCollection> tops_;
    std::map<std::pair<int, uint8_t>, uint32_t> offsets_;
    int depth_ = 0;
    bool usesIds_ = false;
};

// Bits [offset, offset + size) of the report, little-endian; false when outside the report. A
// field wider than 32 bits hands out its low 32 bits.
bool extract(const uint8_t* report, size_t length, uint32_t offset, uint32_t fieldSize, uint32_t& out) {
    if (fieldSize == 0 || fieldSize > kMaxFieldBits || offset + fieldSize > length * 8) return false;
    const uint32_t size = std::min<uint32_t>(fieldSize, 32);
    uint64_t v = 0;
    const uint32_t first = offset / 8, last = (offset + size - 1) / 8;
    for (uint32_t b = last + 1; b-- > first;) v = (v << 8) | report[b];
    v >>= offset % 8;
    out = static_cast<uint32_t>(size == 32 ? v : v & ((uint64_t{1} << size) - 1));
    return true;
}

int32_t asLogical(uint32_t raw, uint32_t size, int32_t logicalMin) {
    if (logicalMin < 0 && size < 32 && (raw >> (size - 1)) & 1)
        return static_cast<int32_t>(raw | (~0u << size));
    return static_cast<int32_t>(raw);
}

bool reportMatches(const uint8_t* report, size_t length, uint8_t reportId) {
    return length > 0 && report[0] == reportId;
}

const ValueCaps* findValue(const TopCollection& c, ReportType type, uint16_t page, uint16_t usage,
                           uint8_t reportId, bool& otherReport) {
    otherReport = false;
    for (const ValueCaps& v : c.of(type).values) {
        if (v.usagePage != page || usage < v.usageMin || usage > v.usageMax) continue;
        if (v.reportId == reportId) return &v;
        otherReport = true;
    }
    return nullptr;
}

uint32_t rawValue(const TopCollection& c, ReportType type, uint16_t page, uint16_t usage,
                  const uint8_t* report, size_t length, const ValueCaps*& caps, uint32_t& value) {
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 2) return kHidpStatusInvalidReportType;
    if (length == 0) return kHidpStatusInvalidReportLength;
    bool other = false;
    caps = findValue(c, type, page, usage, report[0], other);
    if (!caps) return other ? kHidpStatusIncompatibleReportId : kHidpStatusUsageNotFound;
    const uint32_t index = caps->isRange ? usage - caps->usageMin : 0;
    if (!extract(report, length, caps->bitOffset + index * caps->bitSize, caps->bitSize, value))
        return kHidpStatusInvalidReportLength;
    return kHidpStatusSuccess;
}

} // namespace

bool ParseReportDescriptor(const uint8_t* data, size_t size, ParsedDescriptor& out) {
    out = ParsedDescriptor{};
    Parser p;
    if (!data && size) return false;
    if (!p.parse(data, size, out)) {
        out = ParsedDescriptor{};
        return false;
    }
    return true;
}

uint32_t MaxUsageListLength(const TopCollection& c, ReportType type, uint16_t usagePage) {
    uint32_t n = 0;
    for (const ButtonCaps& b : c.of(type).buttons)
        if (usagePage == 0 || b.usagePage == usagePage)
            n += b.isArray ? b.reportCount : std::min<uint32_t>(b.reportCount, b.usageMax - b.usageMin + 1u);
    return n;
}

uint32_t GetUsages(const TopCollection& c, ReportType type, uint16_t usagePage, const uint8_t* report,
                   size_t reportLength, uint16_t* usages, uint32_t capacity, uint32_t& count) {
    count = 0;
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 2) return kHidpStatusInvalidReportType;
    if (reportLength == 0) return kHidpStatusInvalidReportLength;
    bool any = false, other = false, tooSmall = false;
    for (const ButtonCaps& b : c.of(type).buttons) {
        if (b.usagePage != usagePage) continue;
        if (!reportMatches(report, reportLength, b.reportId)) {
            other = true;
            continue;
        }
        any = true;
        const uint32_t span = b.usageMax - b.usageMin + 1u;
        for (uint32_t k = 0; k < b.reportCount; ++k) {
            uint32_t raw = 0;
            if (!extract(report, reportLength, b.bitOffset + k * b.bitSize, b.bitSize, raw))
                return kHidpStatusInvalidReportLength;
            uint32_t usage = 0;
            if (b.isArray) {
                const int32_t v = asLogical(raw, b.bitSize, b.logicalMin);
                if (v < b.logicalMin || v > b.logicalMax) continue;
                const int64_t index = static_cast<int64_t>(v) - b.logicalMin;
                if (index >= span || (b.logicalMin == 0 && v == 0 && b.usageMin == 0)) continue;
                usage = b.usageMin + static_cast<uint32_t>(index);
                if (usage == 0) continue;
            } else {
                if (!raw || k >= span) continue;
                usage = b.usageMin + k;
            }
            if (count < capacity)
                usages[count++] = static_cast<uint16_t>(usage);
            else
                tooSmall = true;
        }
    }
    if (!any) return other ? kHidpStatusIncompatibleReportId : kHidpStatusUsageNotFound;
    return tooSmall ? kHidpStatusBufferTooSmall : kHidpStatusSuccess;
}

uint32_t GetUsageValue(const TopCollection& c, ReportType type, uint16_t usagePage, uint16_t usage,
                       const uint8_t* report, size_t reportLength, uint32_t& value) {
    value = 0;
    const ValueCaps* caps = nullptr;
    return rawValue(c, type, usagePage, usage, report, reportLength, caps, value);
}

uint32_t GetScaledUsageValue(const TopCollection& c, ReportType type, uint16_t usagePage, uint16_t usage,
                             const uint8_t* report, size_t reportLength, int32_t& value) {
    value = 0;
    const ValueCaps* caps = nullptr;
    uint32_t raw = 0;
    const uint32_t status = rawValue(c, type, usagePage, usage, report, reportLength, caps, raw);
    if (status != kHidpStatusSuccess) return status;
    // a logical range of 32-bit numbers cannot describe a wider field: such values are not scaled
    if (caps->bitSize > 32) return kHidpStatusBadLogPhyValues;
    const int64_t lmin = caps->logicalMin, lmax = caps->logicalMax;
    int64_t pmin = caps->physicalMin, pmax = caps->physicalMax;
    if (pmin == 0 && pmax == 0) {
        pmin = lmin;
        pmax = lmax;
    }
    if (lmin >= lmax || pmin >= pmax) return kHidpStatusBadLogPhyValues;
    const int64_t v = asLogical(raw, caps->bitSize, caps->logicalMin);
    if (v < lmin || v > lmax) return kHidpStatusNull;
    // both factors are below 2^32, so their product fits in 64 unsigned bits (not in 63)
    const uint64_t offset = static_cast<uint64_t>(v - lmin);
    const uint64_t span = static_cast<uint64_t>(pmax - pmin);
    const uint64_t range = static_cast<uint64_t>(lmax - lmin);
    value = static_cast<int32_t>(pmin + static_cast<int64_t>(offset * span / range));
    return kHidpStatusSuccess;
}

} // namespace zv::hid
