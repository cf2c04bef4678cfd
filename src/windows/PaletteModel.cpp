/*
 * Keeps the colour chooser's state and stores it as a JSON palette document. PaletteModel holds
 * the preset colours, the collected slots, the two selected indices, the current colour and the
 * seven-colour flag. Wheel, field and preset changes set the current colour and also write it into
 * the selected collected slot. Most changes are saved at once by rewriting the whole document.
 * load must run first, because save writes nothing until load has set the file path. The reader
 * tolerates gaps: absent or malformed entries become empty optionals.
 */
#include "windows/PaletteModel.h"

#include "profiles/JsonFile.h"

#include <json/json.h>

#include <algorithm>
#include <charconv>

namespace zv::windows {

namespace {

int asIndex(const Json::Value& v, bool& ok) {
    // Only a JSON integer counts. A string such as "3" or a missing key sets ok to false, and the
    // caller keeps its default.
    ok = v.isInt();
    return ok ? v.asInt() : 0;
}

} // namespace

std::string colourToText(std::uint32_t argb) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    // Writes eight upper-case hex digits, most significant first, so 0xFF3080C0 becomes
    // "FF3080C0".
    for (int i = 0; i < 8; ++i) text[static_cast<std::size_t>(i)] = digits[(argb >> (28 - 4 * i)) & 0xF];
    return text;
}

std::uint32_t textToColour(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be hex and fit in 32 bits: "FF3080C0" gives 0xFF3080C0, while "FF30 80"
    // gives 0.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

namespace {

std::optional<PaletteDocument> paletteFromJson(const Json::Value& root) {
    // Only a root or "coloroptioninfo" that is not an object gives nullopt; a missing array or
    // index just leaves that part empty.
    if (!root.isObject()) return std::nullopt;
    const Json::Value& info = root["coloroptioninfo"];
    if (!info.isObject()) return std::nullopt;

    PaletteDocument doc;
    auto colourOf = [](const Json::Value& element) -> std::optional<std::uint32_t> {
        // An element without a string "color" stays in its position as an empty colour, so later
        // entries keep their slots.
        if (!element.isObject() || !element["color"].isString()) return std::nullopt;
        return textToColour(element["color"].asString());
    };
    if (const Json::Value& presets = info["palletDialogcoloroption"]; presets.isArray()) {
        // At most kPaletteSlots entries are read, so load can index the model's fixed arrays by
        // position.
        for (Json::ArrayIndex i = 0; i < presets.size() && i < kPaletteSlots; ++i)
            doc.presets.push_back(colourOf(presets[i]));
    }
    if (const Json::Value& collected = info["palletDialogcollectcoloroption"]; collected.isArray()) {
        for (Json::ArrayIndex i = 0; i < collected.size() && i < kPaletteSlots; ++i) {
            PaletteDocument::Collected slot;
            slot.colour = colourOf(collected[i]);
            if (collected[i].isObject() && collected[i]["UserData"].isString())
                slot.userData = collected[i]["UserData"].asString();
            doc.collected.push_back(std::move(slot));
        }
    }
    bool ok = false;
    if (int n = asIndex(info["palletDialogcoloroption_selectitem"], ok); ok) doc.presetIndex = n;
    if (int n = asIndex(info["palletDialogcollectcoloroption_selectitem"], ok); ok) doc.collectIndex = n;
    return doc;
}

} // namespace

std::optional<PaletteDocument> readPaletteDocument(const std::filesystem::path& file) {
    return paletteFromJson(zv::json::ReadJson(file));
}

bool writePaletteDocument(const std::filesystem::path& file, const PaletteDocument& doc) {
    Json::Value presets(Json::arrayValue);
    for (const auto& colour : doc.presets) {
        Json::Value element(Json::objectValue);
        // An empty preset is written as opaque white.
        element["color"] = colourToText(colour.value_or(0xFFFFFFFF));
        presets.append(element);
    }
    Json::Value collected(Json::arrayValue);
    for (const auto& slot : doc.collected) {
        Json::Value element(Json::objectValue);
        element["color"] = colourToText(slot.colour.value_or(0xFFFFFFFF));
        element["UserData"] = slot.userData;
        collected.append(element);
    }
    Json::Value info(Json::objectValue);
    info["palletDialogcoloroption"] = presets;
    // These indices are used when the document has none: preset 4 and collected slot 0.
    info["palletDialogcoloroption_selectitem"] = doc.presetIndex.value_or(4);
    info["palletDialogcollectcoloroption"] = collected;
    info["palletDialogcollectcoloroption_selectitem"] = doc.collectIndex.value_or(0);
    Json::Value root(Json::objectValue);
    root["coloroptioninfo"] = info;
    return zv::json::WriteJson(file, root);
}

PaletteModel::PaletteModel(std::array<std::uint32_t, kPaletteSlots> skinPresets, std::uint32_t initialColour,
                           bool sevenColourAllowed)
    : presets_(skinPresets), current_(initialColour), sevenAllowed_(sevenColourAllowed) {}

void PaletteModel::load(const std::filesystem::path& userFile, const std::filesystem::path& factoryFile) {
    // The user path is kept even when nothing loads, so later saves create the file.
    file_ = userFile;
    std::optional<PaletteDocument> doc = readPaletteDocument(userFile);
    if (!doc) {
        // The factory palette becomes the user's, written as every document is: whole, never
        // half a copy. An unreadable file (the colours the user collected) is kept aside first.
        zv::json::KeepBrokenCopy(userFile);
        const Json::Value factory = zv::json::ReadJson(factoryFile);
        doc = paletteFromJson(factory);
        if (doc) {
            std::error_code ec;
            std::filesystem::create_directories(userFile.parent_path(), ec);
            // The factory JSON is copied exactly as read rather than rebuilt from doc, so fields
            // the reader ignores are kept as well.
            zv::json::WriteJson(userFile, factory);
        }
    }
    // When neither file is usable, the skin's presets and empty slots stay as they are.
    if (!doc) return;
    for (std::size_t i = 0; i < doc->presets.size(); ++i)
        if (doc->presets[i]) presets_[i] = *doc->presets[i];
    for (std::size_t i = 0; i < doc->collected.size(); ++i) {
        const auto& slot = doc->collected[i];
        // A slot is filled only when its UserData is exactly "1"; any other slot drops its colour
        // and becomes white.
        collected_[i].filled = slot.userData == "1";
        collected_[i].colour = collected_[i].filled ? slot.colour.value_or(0xFFFFFFFF) : 0xFFFFFFFF;
    }
    if (doc->presetIndex) presetIndex_ = *doc->presetIndex;
    if (doc->collectIndex) collectIndex_ = *doc->collectIndex;
}

void PaletteModel::choosePreset(int n) {
    if (!validIndex(n)) return;
    presetIndex_ = n;
    save();
    current_ = presets_[static_cast<std::size_t>(n)];
    // The preset's colour becomes current and is also stored into the selected collected slot,
    // which saves once more.
    updateCollectSlot();
}

void PaletteModel::chooseCollected(int n) {
    if (!validIndex(n)) return;
    collectIndex_ = n;
    const Slot& slot = collected_[static_cast<std::size_t>(n)];
    if (!slot.filled) return; // an empty slot only becomes the one the next colour goes to
    save();
    current_ = slot.colour;
    // Choosing a collected colour ends the seven-colour choice and leaves the slot unchanged.
    sevenColour_ = false;
}

void PaletteModel::wheelChanged(std::uint32_t argb) {
    current_ = argb;
    updateCollectSlot();
}

void PaletteModel::editsChanged(std::string_view red, std::string_view green, std::string_view blue) {
    // Each field is one channel: anything but a number reads as 0, and a channel never spills
    // into its neighbours.
    auto channel = [](std::string_view text) -> std::uint32_t {
        long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
        // On overflow the sign decides: "-99999999999" gives 0 and "99999999999" gives 255.
        if (ec == std::errc::result_out_of_range) return text.starts_with('-') ? 0 : 255;
        if (ec != std::errc() || end != text.data() + text.size()) return 0;
        // "300" gives 255, "-5" gives 0 and "12a" gives 0.
        return static_cast<std::uint32_t>(std::clamp(value, 0L, 255L));
    };
    // Alpha is always opaque, so fields of 48, 128 and 192 give 0xFF3080C0.
    current_ = 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
    updateCollectSlot();
}

void PaletteModel::setSevenColour(bool on) {
    // Stays off when the caller disallowed it, whatever the toggle shows.
    sevenColour_ = on && sevenAllowed_;
}

void PaletteModel::updateCollectSlot() {
    // An out-of-range collect index, such as one read from the file, leaves the slots alone and
    // skips the save.
    if (validIndex(collectIndex_)) {
        Slot& slot = collected_[static_cast<std::size_t>(collectIndex_)];
        slot.colour = current_;
        slot.filled = true;
        save();
    }
    // Any new colour from the wheel, the fields or a preset ends the seven-colour choice.
    sevenColour_ = false;
}

PaletteDocument PaletteModel::document() const {
    PaletteDocument doc;
    for (std::uint32_t colour : presets_) doc.presets.emplace_back(colour);
    // The filled state is written as UserData "1" or "0", the same marker load reads back.
    for (const Slot& slot : collected_) doc.collected.push_back({slot.colour, slot.filled ? "1" : "0"});
    doc.presetIndex = presetIndex_;
    doc.collectIndex = collectIndex_;
    return doc;
}

bool PaletteModel::save() const {
    // Nothing is written before load has set the path.
    if (file_.empty()) return false;
    return writePaletteDocument(file_, document());
}

} // namespace zv::windows
