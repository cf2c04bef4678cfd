#pragma once
// Which lighting controls each mode offers, per device kind. Plain data so that the rules can be
// checked without a panel.

#include <QString>

namespace zv::controls {

struct LightLayout {
    // Enabled state of the multi-colour check, colour layout, palette, brightness, speed and
    // direction layouts.
    bool multi = false, colour = false, palette = false, brightness = false, speed = false, fx = false;
    bool sameMode = false; // "deng_same_mode" may show (with several devices)
    // Keyboard only.
    bool rgbLayout = true;    // "deng_rgb_layout" enabled
    bool colourLayout = true; // "light_color_layout" enabled
    bool speedVisible = true;
    bool customShown = false; // "lightcustom_layout"
    bool zzccShown = false;   // "light_combo_ZZCCmodeSelectLayout"
    bool audioShown = false;  // "light_combo_AudiomodeSelectLayout"
    int colourTab = 0;        // "light_color_tablayout" page
    QString dirKey1, dirKey0; // direction texts (keyboard), keys for direction 1 and 0
};

// kind: 1 keyboard, 2 mouse, 3 mouse pad, 7 headset.
LightLayout LightLayoutFor(int kind, int mode);

} // namespace zv::controls
