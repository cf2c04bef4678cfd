/*
 * Maps a device kind and a light mode to a LightLayout. Kind 1 goes through the keyboard table;
 * every other kind goes through the strip rules, in which kind 2 (mouse) has extra modes 5 to 9.
 * Both start from a default LightLayout, set the six enable flags through one helper and then add
 * their per-mode extras, so the panel gets plain data it can apply.
 */
#include "controls/LightLayoutRules.h"

namespace zv::controls {

namespace {

// Sets the six enable flags in parameter order: multi, colour, palette, brightness, speed, fx. The
// callers join it with the comma operator so that a mode's extras can follow in the same
// statement.
void all(LightLayout& l, bool m, bool c, bool p, bool b, bool s, bool f) {
    l.multi = m, l.colour = c, l.palette = p, l.brightness = b, l.speed = s, l.fx = f;
}

// Direction texts default to right-to-left for 1 and left-to-right for 0. They are replaced for
// the other pairs only after the switch, so no case has to set them. Modes that are not listed,
// such as 0 or 19, get every control disabled.
LightLayout keyboard(int mode) {
    LightLayout l;
    l.dirKey1 = QStringLiteral("light_set_right_to_left_text");
    l.dirKey0 = QStringLiteral("light_set_left_to_right_text");
    switch (mode) {
    case 1:
    case 2:
    case 21: all(l, true, true, true, true, true, true); break;
    case 3:
    case 24: all(l, true, true, true, true, true, true); break;
    case 4: all(l, false, false, false, true, true, false), l.colourLayout = false, l.sameMode = true; break;
    case 5:
    case 23: all(l, true, true, true, true, true, false), l.sameMode = true; break;
    case 6: all(l, true, true, true, true, false, false), l.sameMode = true; break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
    case 22:
    case 25: all(l, true, true, true, true, true, false); break;
    case 11:
    case 26: all(l, false, false, false, true, true, false), l.colourLayout = false; break;
    case 12: all(l, false, false, false, true, true, true), l.rgbLayout = false; break;
    case 16: all(l, true, true, true, true, false, false); break;
    case 17:
        // Mode 17 offers brightness only, hides speed and shows the secondary-mode combo in its
        // place.
        all(l, false, false, false, true, false, false), l.colourLayout = false;
        l.speedVisible = false, l.zzccShown = true;
        break;
    case 18: all(l, false, false, false, true, false, true), l.colourLayout = false; break;
    case 20:
        all(l, false, true, true, true, false, false), l.speedVisible = false, l.customShown = true;
        break;
    case 27: all(l, false, false, false, true, true, false); break;
    case 28: all(l, false, false, false, false, false, false), l.sameMode = true; break;
    case 29:
        // Mode 29 is the only mode that shows the music-light combo, and it opens page 1 of the
        // colour tabs.
        all(l, true, true, true, true, false, true);
        l.speedVisible = false, l.audioShown = true, l.colourTab = 1;
        break;
    case 30: all(l, false, false, false, true, false, false), l.colourLayout = false; break;
    default: all(l, false, false, false, false, false, false); break;
    }
    if (mode == 3 || mode == 24) {
        l.dirKey1 = QStringLiteral("light_set_clockwise_text");
        l.dirKey0 = QStringLiteral("light_set_anticlockwise_text");
    } else if (mode == 12) {
        l.dirKey1 = QStringLiteral("light_set_down_to_up_text");
        l.dirKey0 = QStringLiteral("light_set_up_to_down_text");
    } else if (mode == 18) {
        l.dirKey1 = QStringLiteral("light_set_outside_to_inside_text");
        l.dirKey0 = QStringLiteral("light_set_inside_to_outside_text");
    } else if (mode == 21) {
        l.dirKey1 = QStringLiteral("light_set_up_to_down_text");
        l.dirKey0 = QStringLiteral("light_set_down_to_up_text");
    }
    return l;
}

// Only the six flags and sameMode are set here, so the keyboard-only fields keep their defaults.
// Mouse modes 5 and 6 match modes 0 and 2, and a non-mouse mode 8 matches the mouse's mode 9.
// Example: kind 3 with mode 5 passes every test and falls to the last branch, so everything is
// disabled.
LightLayout strip(int kind, int mode) {
    LightLayout l;
    const bool mouse = kind == 2;
    if (mode == 0 || (mouse && mode == 5))
        all(l, true, true, true, true, true, true);
    else if (mode == 1)
        all(l, false, false, false, true, true, false), l.sameMode = true;
    else if (mode == 2 || mode == 4 || (mouse && mode == 6))
        all(l, true, true, true, true, true, false), l.sameMode = true;
    else if (mode == 3)
        all(l, false, true, true, true, false, false), l.sameMode = true;
    else if (mouse && (mode == 7 || mode == 8))
        all(l, false, false, false, true, true, false);
    else if ((mouse && mode == 9) || (!mouse && mode == 8))
        all(l, false, false, false, false, false, false), l.sameMode = true;
    else
        all(l, false, false, false, false, false, false);
    // The mouse's mode 6 has no common type: the same-mode button would do nothing there.
    if (mouse && mode == 6) l.sameMode = false;
    return l;
}

} // namespace

LightLayout LightLayoutFor(int kind, int mode) {
    // Any kind other than 1, unknown values included, takes the strip rules.
    return kind == 1 ? keyboard(mode) : strip(kind, mode);
}

} // namespace zv::controls
