#pragma once
// The value records that the profile documents hand to the devices, the lighting and the panels.
// Plain copies: nothing here refers back to a document.

#include <array>
#include <cstdint>
#include <string>

// The selected light effect: fourteen bytes, numbered 0 to 13 in field order ("LightInfo").
struct LightEffect {
    std::uint8_t selectItem = 0;  // 0  "SelectItem": mode index in the device's light-mode list
    std::uint8_t light = 0;       // 1  "Light": brightness level
    std::uint8_t speed = 0;       // 2  "Speed"
    std::uint8_t fx = 0;          // 3  "Fx": direction flag
    std::uint8_t multiColor = 0;  // 4  "MultiColor": colour cycling
    std::uint8_t red = 0;         // 5  "Red"
    std::uint8_t green = 0;       // 6  "Green"
    std::uint8_t blue = 0;        // 7  "Blue"
    std::uint8_t reserved8 = 0;   // 8  no key, always 0
    std::uint8_t reserved9 = 0;   // 9  no key, always 0
    std::uint8_t present = 0;     // 10 entry-present flag of "LightList" entries
    std::uint8_t zzccLedMode = 0; // 11 "ZZCCLedMode": secondary mode byte of the keyboard record
    std::uint8_t customGroup = 0; // 12 "CustomGroup": selected per-key colour group
    std::uint8_t oldLedmode = 0;  // 13 "OldLedmode": effect to return to after a temporary one

    static constexpr int kSize = 14;

    // Byte i (0..13) as other parts number them; out of range reads 0.
    constexpr std::uint8_t byte(int i) const {
        return i >= 0 && i < kSize ? toBytes()[static_cast<std::size_t>(i)] : std::uint8_t{0};
    }
    // Sets byte i (0..13); out of range changes nothing.
    constexpr void setByte(int i, std::uint8_t v) {
        if (i < 0 || i >= kSize) return;
        auto b = toBytes();
        b[static_cast<std::size_t>(i)] = v;
        *this = fromBytes(b);
    }
    constexpr std::array<std::uint8_t, kSize> toBytes() const {
        return {selectItem, light,     speed,     fx,      multiColor,  red,         green,
                blue,       reserved8, reserved9, present, zzccLedMode, customGroup, oldLedmode};
    }
    static constexpr LightEffect fromBytes(const std::array<std::uint8_t, kSize>& b) {
        return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13]};
    }
    friend constexpr bool operator==(const LightEffect&, const LightEffect&) = default;
};

// Music-reactive lighting ("AudioLightInfo"): nine bytes in field order.
struct AudioLightEffect {
    std::uint8_t audioMode = 0;       // 0 "AudioMode": music effect index
    std::uint8_t bkColorR = 0;        // 1 "BkColorR": background colour
    std::uint8_t bkColorG = 0;        // 2 "BkColorG"
    std::uint8_t bkColorB = 0;        // 3 "BkColorB"
    std::uint8_t fgColorR = 0;        // 4 "FgColorR": foreground colour
    std::uint8_t fgColorG = 0;        // 5 "FgColorG"
    std::uint8_t fgColorB = 0;        // 6 "FgColorB"
    std::uint8_t sevenColorFlags = 0; // 7 "7ColorFlags": rainbow
    std::uint8_t colorTypeFlags = 0;  // 8 "ColorTypeFlags": 1 whenever the section was loaded

    friend constexpr bool operator==(const AudioLightEffect&, const AudioLightEffect&) = default;
};

// One step of a user light effect (".light" file, "LEDEffectList").
struct LightEffectStep {
    std::uint8_t mode = 0;       // "LEDREGMode"
    std::uint8_t brightness = 0; // "LEDBrightness"
    std::uint8_t speed = 0;      // "LEDSpeed"
    std::uint8_t direction = 0;  // "LEDDirection"
    std::uint8_t multiColor = 0; // "LEDMultiColor"
    std::uint8_t red = 0;        // "red"
    std::uint8_t green = 0;      // "green"
    std::uint8_t blue = 0;       // "blue"
    std::int32_t time = 0;       // "Time"
    std::int32_t cycle = 0;      // "Cyle"

    friend constexpr bool operator==(const LightEffectStep&, const LightEffectStep&) = default;
};

// Packs an assignment's three bytes the way documents store them.
constexpr std::int32_t packAssignment(std::uint8_t kind, std::uint8_t first, std::uint8_t second) {
    return kind * 65536 + first * 256 + second;
}

// One key's current and factory assignment ("KeyList"[keyIndex]).
struct KeyAssignment {
    std::uint16_t keyIndex = 0;
    std::uint8_t kind = 0;
    std::uint8_t param1 = 0;
    std::uint8_t param2 = 0;
    std::uint16_t defaultKeyIndex = 0; // the key index repeated
    std::uint8_t defaultKind = 0;
    std::uint8_t defaultParam1 = 0;
    std::uint8_t defaultParam2 = 0;

    constexpr std::int32_t code() const { return packAssignment(kind, param1, param2); }
    constexpr std::int32_t defaultCode() const {
        return packAssignment(defaultKind, defaultParam1, defaultParam2);
    }
    friend constexpr bool operator==(const KeyAssignment&, const KeyAssignment&) = default;
};

// One mouse DPI stage ("DPIStages"/"StageDPIs"[i]); resolutions in slider units.
struct DpiStage {
    std::uint8_t enabled = 0;    // "StageActive"
    std::uint8_t separateXY = 0; // "StageXY"
    std::uint16_t dpiX = 0;      // "StageDPIX"
    std::uint16_t dpiY = 0;      // "StageDPIY"
    std::uint8_t red = 0;        // "StageColorR"
    std::uint8_t green = 0;      // "StageColorG"
    std::uint8_t blue = 0;       // "StageColorB"

    friend constexpr bool operator==(const DpiStage&, const DpiStage&) = default;
};

// One key's colour in a custom colour group ("CustomLightMode"/"LightColorInfo"[g][key]).
struct KeyColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    friend constexpr bool operator==(const KeyColor&, const KeyColor&) = default;
};

// One pointer-correction preset ("CorrectInfo"[i]).
struct CorrectEntry {
    std::uint8_t pixThresh = 0; // "CorrectPixThresh"
    std::uint8_t minSq = 0;     // "CorrectMinSq"
    std::uint8_t selected = 0;  // "CorrectSelect"
    std::string name;           // "CorrectName", UTF-8

    friend bool operator==(const CorrectEntry&, const CorrectEntry&) = default;
};

// Three 32-bit words, each holding two 16-bit settings (low half first).
struct SystemSettingsTriple {
    std::uint32_t word1 = 0;
    std::uint32_t word2 = 0;
    std::uint32_t word3 = 0;

    static constexpr std::uint16_t low(std::uint32_t w) { return static_cast<std::uint16_t>(w & 0xFFFF); }
    static constexpr std::uint16_t high(std::uint32_t w) { return static_cast<std::uint16_t>(w >> 16); }
    static constexpr std::uint32_t pack(std::uint16_t lo, std::uint16_t hi) {
        return static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16);
    }
    friend constexpr bool operator==(const SystemSettingsTriple&, const SystemSettingsTriple&) = default;
};

// Mouse: word 1 "DoubleClickTime" | "MouseSpeed", word 2 "PointerPrecision" | "ScorllPage",
// word 3 "WheelScorlllinse" | "ReportStages"/"StageActive".
struct MouseSystemSettings : SystemSettingsTriple {
    constexpr std::uint16_t doubleClickTime() const { return low(word1); }
    constexpr std::uint16_t mouseSpeed() const { return high(word1); }
    constexpr std::uint16_t pointerPrecision() const { return low(word2); }
    constexpr std::uint16_t scrollPage() const { return high(word2); }
    constexpr std::uint16_t wheelScrollLines() const { return low(word3); }
    constexpr std::uint16_t reportRate() const { return high(word3); }
};

// Keyboard: word 1 "Repeat" | "RepeatDelay", word 2 "Key6Flag" | "PollingRate",
// word 3 "WFlag" | "WinFlag".
struct KeyboardSystemSettings : SystemSettingsTriple {
    constexpr std::uint16_t repeat() const { return low(word1); }
    constexpr std::uint16_t repeatDelay() const { return high(word1); }
    constexpr std::uint16_t key6Flag() const { return low(word2); }
    constexpr std::uint16_t pollingRate() const { return high(word2); }
    constexpr std::uint16_t wFlag() const { return low(word3); }
    constexpr std::uint16_t winFlag() const { return high(word3); }
};

// The headset's eight settings ("SystemSetStages"), in document order.
struct HeadsetSettings {
    std::int32_t magicEnable = 0;        // "MagicEnable": voice effect on
    std::int32_t magicType = 0;          // "MagicType": voice effect index
    std::int32_t eqType = 0;             // "EqType": equaliser preset
    std::int32_t customEqSeletIndex = 0; // "CustomEqSeletIndex": selected custom equaliser
    std::int32_t micInSelect = 0;        // "MicInSelect"
    std::int32_t micInValue = 0;         // "MicInValue"
    std::int32_t micMoniterSelect = 0;   // "MicMoniterSelect"
    std::int32_t micMoniterValue = 0;    // "MicMoniterValue"

    friend constexpr bool operator==(const HeadsetSettings&, const HeadsetSettings&) = default;
};
