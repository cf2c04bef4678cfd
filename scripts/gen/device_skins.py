#!/usr/bin/env python3
"""Writes the device page skins and the two small device skins (tab item, power panel).

The pages place many key and LED buttons freely over a drawing of the device; writing them by
hand is error-prone, so the .ui files are generated from the tables below. Run it from anywhere:

    scripts/gen/device_skins.py            # rewrites skin/XML/DeviceXml/*.ui and friends
    scripts/gen/device_skins.py --check    # fails when a written skin differs from the output
"""

import argparse
import math
import pathlib
import sys
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parents[2]
SKIN = ROOT / "skin"

# ---------------------------------------------------------------------------------------------
# A tiny writer of Qt Designer .ui XML.


def prop(name, value, kind=None, stdset=True):
    """One <property>; kind guesses from the Python type when not given."""
    attr = "" if stdset else ' stdset="0"'
    if kind is None:
        kind = {bool: "bool", int: "number", str: "string"}[type(value)]
    if kind == "bool":
        body = f"<bool>{'true' if value else 'false'}</bool>"
    elif kind == "number":
        body = f"<number>{value}</number>"
    elif kind == "string":
        body = f"<string>{escape(value)}</string>"
    elif kind == "size":
        body = f"<size><width>{value[0]}</width><height>{value[1]}</height></size>"
    elif kind == "rect":
        x, y, w, h = value
        body = f"<rect><x>{x}</x><y>{y}</y><width>{w}</width><height>{h}</height></rect>"
    elif kind == "set":
        body = f"<set>{value}</set>"
    elif kind == "stringlist":
        body = "<stringlist>" + "".join(f"<string>{escape(v)}</string>" for v in value) + "</stringlist>"
    elif kind == "enum":
        body = f"<enum>{value}</enum>"
    elif kind == "font":
        size, bold = value if isinstance(value, tuple) else (value, False)
        body = f"<font><pointsize>{size}</pointsize>" + ("<bold>true</bold>" if bold else "") + "</font>"
    elif kind == "sizepolicy":
        h, v = value
        body = (f'<sizepolicy hsizetype="{h}" vsizetype="{v}"><horstretch>0</horstretch>'
                f"<verstretch>0</verstretch></sizepolicy>")
    else:
        raise ValueError(kind)
    return f'<property name="{name}"{attr}>{body}</property>'


def dyn(name, value, kind=None):
    return prop(name, value, kind, stdset=False)


def fixed(w, h):
    return [prop("minimumSize", (w, h), "size"), prop("maximumSize", (w, h), "size")]


def fixed_height(h):
    return [prop("minimumSize", (0, h), "size"), prop("maximumSize", (16777215, h), "size")]


def fixed_width(w):
    return [prop("minimumSize", (w, 0), "size"), prop("maximumSize", (w, 16777215), "size")]


class Widget:
    def __init__(self, cls, name, props=(), layout=None, children=(), geometry=None):
        self.cls, self.name = cls, name
        self.props = list(props)
        self.layout = layout  # None, or (class, margins (l, t, r, b), spacing)
        self.children = list(children)  # Widget, or ("spacer", orientation, size)
        self.geometry = geometry

    def xml(self, indent=0):
        pad = "  " * indent
        out = [f'{pad}<widget class="{self.cls}" name="{self.name}">']
        if self.geometry:
            out.append(f"{pad}  " + prop("geometry", self.geometry, "rect"))
        out += [f"{pad}  {p}" for p in self.props]
        if self.layout:
            cls, margins, spacing = self.layout
            lname = f"{self.name}_layout"
            out.append(f'{pad}  <layout class="{cls}" name="{lname}">')
            out.append(f"{pad}    " + prop("spacing", spacing))
            for side, m in zip(("left", "top", "right", "bottom"), margins):
                out.append(f"{pad}    " + prop(f"{side}Margin", m))
            for i, c in enumerate(self.children):
                out.append(f"{pad}    <item>")
                if isinstance(c, tuple):
                    _, orient, size = c
                    sname = f"{self.name}_spacer_{i}"
                    out.append(f'{pad}      <spacer name="{sname}">')
                    out.append(f"{pad}        " + prop("orientation", f"Qt::{orient}", "enum"))
                    if size is not None:
                        out.append(f"{pad}        " + prop("sizeType", "QSizePolicy::Fixed", "enum"))
                        sz = (size, 0) if orient == "Horizontal" else (0, size)
                        out.append(f"{pad}        " + dyn("sizeHint", sz, "size"))
                    out.append(f"{pad}      </spacer>")
                else:
                    out.append(c.xml(indent + 3))
                out.append(f"{pad}    </item>")
            out.append(f"{pad}  </layout>")
        else:
            for c in self.children:
                out.append(c.xml(indent + 1))
        out.append(f"{pad}</widget>")
        return "\n".join(out)


def document(root, size):
    root.geometry = (0, 0, size[0], size[1])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n'
            f"  <class>{root.name}</class>\n{root.xml(1)}\n  <resources/>\n  <connections/>\n</ui>\n")


def hbox(margins=(0, 0, 0, 0), spacing=0):
    return ("QHBoxLayout", margins, spacing)


def vbox(margins=(0, 0, 0, 0), spacing=0):
    return ("QVBoxLayout", margins, spacing)


def stretch(orient="Horizontal"):
    return ("spacer", orient, None)


def gap(size, orient="Horizontal"):
    return ("spacer", orient, size)


def label(name, text=None, props=(), notext=False):
    p = list(props)
    if text is not None:
        p.insert(0, prop("text", text))
    if notext:
        p.append(dyn("notext", True))
    return Widget("QLabel", name, p)


def card(name, title_key, extra=(), body=None):
    """A panel frame with its title; without a body it stays empty until a later panel fills it."""
    return Widget("QWidget", name, [dyn("role", "panelcard"), *extra], vbox((18, 14, 18, 14), 8),
                  [label(f"{name}_title", title_key, [dyn("role", "section"), prop("font", 9, "font")]),
                   body if body is not None else stretch("Vertical")])


def stack(name, pages, props=()):
    return Widget("QStackedWidget", name, list(props), None, pages)


def page(name, *children, layout=None):
    return Widget("QWidget", name, [], layout or vbox(), list(children))


# ---------------------------------------------------------------------------------------------
# Buttons over the drawings.


def key_button(name, rect, text=None, shape="key", userdata=None, tip=None, visible=True, extra=()):
    p = []
    if text is not None:
        p += [prop("text", text), dyn("notext", True)]
    if tip is not None:
        p.append(prop("toolTip", tip))
    if userdata is not None:
        p.append(dyn("userdata", userdata))
    p.append(dyn("shape", shape))
    if not visible:
        p.append(prop("visible", False))
    p += list(extra)
    return Widget("DeviceKeyButton", name, p, geometry=rect)


def select_panel(name, size, buttons, image=None):
    p = fixed(*size) + [dyn("role", "devicedrawing"), prop("font", 8, "font")]
    if image:
        p.append(dyn("bkimage", image))
    return Widget("SelectPanel", name, p, children=buttons)


def centred(name, inner, orient="H"):
    """The inner control centred in a container that takes the free room."""
    if orient == "H":
        return Widget("QWidget", name, [], hbox(), [stretch(), inner, stretch()])
    return Widget("QWidget", name, [], vbox(), [stretch("Vertical"), inner, stretch("Vertical")])


# ---------------------------------------------------------------------------------------------
# The lighting panel (CLightControlUI) of every page; the keyboard's adds the custom group, the
# secondary mode and the music light.

PRESETS = ["#FFFF0000", "#FFFF6A00", "#FFFFEE00", "#FF00FF3C", "#FF00F0FF", "#FF0050FF", "#FF9B00FF", "#FFFFFFFF"]


class Combo(Widget):
    """A combo box whose items are language keys written in the skin."""

    def __init__(self, name, items=(), props=()):
        super().__init__("QComboBox", name, [dyn("itemheight", 30), *fixed_height(30), *props])
        self.items = list(items)

    def xml(self, indent=0):
        text = super().xml(indent)
        pad = "  " * (indent + 1)
        items = "".join(f"\n{pad}<item>" + prop("text", i) + "</item>" for i in self.items)
        head, tail = text.rsplit("\n", 1)
        return head + items + "\n" + tail


def small(name, key):
    return label(name, key, [dyn("role", "subtle"), prop("font", 8, "font")])


def slider_row(layout, slider, key):
    s = Widget("QSlider", slider, [prop("orientation", "Qt::Horizontal", "enum"), prop("maximum", 4),
                                   prop("pageStep", 1), *fixed_height(22)])
    return Widget("QWidget", layout, [], hbox((0, 0, 0, 0), 10),
                  [Widget("QLabel", f"{slider}_label", [prop("text", key), dyn("role", "subtle"),
                                                         *fixed_width(78)]), s])


def swatches(prefix, preview):
    buttons = [Widget("QPushButton", f"{prefix}{i}", [dyn("role", "swatch"), dyn("bkcolor", c), *fixed(22, 22)])
               for i, c in enumerate(PRESETS)]
    return buttons + [gap(6), Widget("QPushButton", preview, [dyn("role", "preview"), *fixed(34, 22)]), stretch()]


def rgb_edits(prefix, name):
    items = []
    for c in "RGB":
        items += [Widget("QLabel", f"{prefix}{c}_label", [prop("text", c), dyn("notext", True), dyn("role", "subtle")]),
                  Widget("QLineEdit", f"{prefix}{c}", [dyn("numberonly", True), dyn("maxchar", 3), *fixed(44, 26)])]
    return Widget("QWidget", name, [], hbox((0, 0, 0, 0), 6), items + [stretch()])


def palette(layout, name):
    return Widget("QWidget", layout, [], hbox(), [
        Widget("CColorPaletteUI", name, [*fixed(132, 132)]), stretch()])


def light_panel(keyboard):
    left = [Widget("QWidget", "light_mode_row", [], hbox((0, 0, 0, 0), 10),
                   [Widget("QLabel", "light_mode_label", [prop("text", "light_mode_text"), dyn("role", "subtle"),
                                                          *fixed_width(78)]),
                    Combo("light_combo_modeSelect")]),
            slider_row("deng_light_layout", "deng_light_slider", "light_brightness_text"),
            slider_row("deng_speed_layout", "deng_speed_slider", "light_speed_text"),
            Widget("QWidget", "deng_fx_layout", [], hbox((0, 0, 0, 0), 12), [
                Widget("QRadioButton", "deng_FXL_check", [prop("text", "light_set_right_to_left_text"),
                                                          dyn("group", "light_direction")]),
                Widget("QRadioButton", "deng_FXR_check", [prop("text", "light_set_left_to_right_text"),
                                                          dyn("group", "light_direction")]), stretch()])]
    if keyboard:
        left += [
            Widget("QWidget", "lightcustom_layout", [prop("visible", False)], hbox((0, 0, 0, 0), 10), [
                small("light_custom_label", "light_custom_group_text"),
                Combo("light_combo_custommodeSelect", [f"light_custom_group_{i}" for i in range(1, 11)])]),
            Widget("QWidget", "light_combo_ZZCCmodeSelectLayout", [prop("visible", False)], hbox((0, 0, 0, 0), 10), [
                small("light_zzcc_label", "light_zzcc_text"),
                Combo("light_combo_ZZCCmodeSelect", [f"light_zzcc_mode_{i}" for i in range(4)])]),
            Widget("QWidget", "light_combo_AudiomodeSelectLayout", [prop("visible", False)], hbox((0, 0, 0, 0), 10), [
                small("light_audiomode_label", "light_music_effect_text"),
                Combo("light_combo_audiomodeSelect", [f"light_music_style_{i}" for i in range(7)])])]
    left += [Widget("QPushButton", "deng_same_mode", [prop("text", "light_same_mode_text"), dyn("role", "secondary"),
                                                      prop("visible", False), *fixed_height(30)]),
             stretch("Vertical")]
    colour = [Widget("QWidget", "light_colour_fields", [], vbox((0, 0, 0, 0), 10), [
                  Widget("QCheckBox", "deng_7color_check", [prop("text", "light_multicolour_text")]),
                  Widget("QWidget", "deng_color_layout", [], hbox((0, 0, 0, 0), 6),
                         swatches("color_option_", "deng_colordp_btn")),
                  rgb_edits("deng_edit_", "deng_rgb_layout"), stretch("Vertical")]),
              palette("colorpallet_layout", "deng_Color_Pallet")]
    if keyboard:
        music = [Widget("QWidget", "audio_colour_kind_row", [], hbox((0, 0, 0, 0), 12), [
                     Widget("QRadioButton", "audio_BkColor_check", [prop("text", "light_music_background_text"),
                                                                    dyn("group", "audio_colour_kind")]),
                     Widget("QRadioButton", "audio_FgColor_check", [prop("text", "light_music_foreground_text"),
                                                                    dyn("group", "audio_colour_kind")]), stretch()]),
                 Widget("QCheckBox", "deng_7audiocolor_check", [prop("text", "light_multicolour_text")]),
                 Widget("QWidget", "light_audiocolor_layout", [], vbox((0, 0, 0, 0), 8), [
                     Widget("QWidget", "audio_swatch_row", [], hbox((0, 0, 0, 0), 6),
                            swatches("audiocolor_option_", "deng_audiocolordp_btn")),
                     rgb_edits("deng_audioedit_", "audio_rgb_layout")]), stretch("Vertical")]
        buttons = music_extras()
        music[0].children[-1:-1] = buttons[:1]  # beside the colour kind, before its stretch
        music[1] = Widget("QWidget", "audio_cycle_row", [], hbox((0, 0, 0, 0), 8),
                          [music[1], stretch(), buttons[1]])
        music = [Widget("QWidget", "light_music_fields", [], vbox((0, 0, 0, 0), 8), music),
                 palette("audiocolorpallet_layout", "deng_audioColor_Pallet")]
        right = stack("light_color_tablayout", [
            Widget("QWidget", "light_color_layout", [], hbox((0, 0, 0, 0), 18), colour),
            Widget("QWidget", "light_music_layout", [], hbox((0, 0, 0, 0), 18), music)])
    else:
        # the narrower pages: the palette under the colour fields
        right = Widget("QWidget", "light_color_layout", [], vbox((0, 0, 0, 0), 10), colour + [stretch("Vertical")])
    return Widget("CLightControlUI", "light_control_panel", [dyn("role", "lightpanel")], hbox((0, 0, 0, 0), 24), [
        Widget("QWidget", "lighteffect_layout", [*fixed_width(300 if keyboard else 250)], vbox((0, 0, 0, 0), 10), left),
        right])


def music_extras():
    """The keyboard's music page: clearing the background colour and the music styles window. The
    spectrum bar "AudioRecord" stays off the page: it draws a fixed picture that tells the user
    nothing."""
    return [Widget("QPushButton", name, [prop("text", f"{key}_text"), prop("toolTip", f"{key}_tip"),
                                         dyn("role", "secondary"), *fixed_height(26)])
            for name, key in (("Close_bkColor_btn", "light_music_clear_background"),
                              ("music_setting_btn", "light_music_styles"))]


def light_card(keyboard):
    return card("LightControlItem", "panel_title_lighting", body=light_panel(keyboard))


# ---------------------------------------------------------------------------------------------
# Keyboard: the 170 key positions on a full-size board with a macro column.

KB_UNIT = 28          # pixels per key unit: the board and a panel under it fit the page
KB_GAP = 3            # pixels between key caps
KB_ORIGIN = (10, 10)  # top left of the first key inside the panel
KB_MACRO = 1.5        # width of the macro column, in units, before the main block
KB_SMALL_LEGENDS = {"Pause": 5, "Home": 5, "Menu": 6, "Num": 7}  # wide legends: their type size


def kb_keys():
    """(position, x, y, w, h, legend) in key units; positions without a place are left out."""
    keys = []

    def row(y, start, items):
        x = start
        for item in items:
            if item is None:
                x += 0.5
                continue
            pos, legend, w = item if len(item) == 3 else (*item, 1)
            keys.append((pos, x, y, w, 1, legend))
            x += w

    m = KB_MACRO
    # function row
    row(0, m, [(0, "Esc"), None, None, (1, "F1"), (2, "F2"), (3, "F3"), (4, "F4"), None,
               (5, "F5"), (6, "F6"), (7, "F7"), (8, "F8"), None,
               (9, "F9"), (10, "F10"), (11, "F11"), (12, "F12")])
    row(0, m + 15.25, [(13, "Prt\nSc"), (14, "Scr\nLk"), (15, "Pause")])
    row(0, m + 18.5, [(19, "Mute"), (18, "Vol\u2212"), (17, "Vol+"), (20, "Calc")])
    # number row
    y = 1.25
    row(y, m, [(21, "`"), (22, "1"), (23, "2"), (24, "3"), (25, "4"), (26, "5"), (27, "6"), (28, "7"),
               (29, "8"), (30, "9"), (31, "0"), (32, "-"), (33, "="), (34, "Back", 2)])
    row(y, m + 15.25, [(35, "Ins"), (36, "Home"), (37, "Pg\nUp")])
    row(y, m + 18.5, [(38, "Num"), (39, "/"), (40, "*"), (41, "-")])
    y = 2.25
    row(y, m, [(42, "Tab", 1.5), (43, "Q"), (44, "W"), (45, "E"), (46, "R"), (47, "T"), (48, "Y"),
               (49, "U"), (50, "I"), (51, "O"), (52, "P"), (53, "["), (54, "]"), (55, "\\", 1.5)])
    row(y, m + 15.25, [(56, "Del"), (57, "End"), (58, "Pg\nDn")])
    row(y, m + 18.5, [(59, "7"), (60, "8"), (61, "9")])
    keys.append((119, m + 21.5, y, 1, 2, "+"))
    y = 3.25
    row(y, m, [(63, "Caps", 1.75), (64, "A"), (65, "S"), (66, "D"), (67, "F"), (68, "G"), (69, "H"),
               (70, "J"), (71, "K"), (72, "L"), (73, ";"), (74, "'"), (75, "Enter", 2.25)])
    row(y, m + 18.5, [(76, "4"), (77, "5"), (78, "6")])
    y = 4.25
    row(y, m, [(84, "Shift", 2.25), (85, "Z"), (86, "X"), (87, "C"), (88, "V"), (89, "B"), (90, "N"),
               (91, "M"), (92, ","), (93, "."), (94, "/"), (95, "Shift", 2.75)])
    row(y, m + 16.25, [(96, "\u2191")])
    row(y, m + 18.5, [(97, "1"), (98, "2"), (99, "3")])
    keys.append((118, m + 21.5, y, 1, 2, "Ent"))
    y = 5.25
    row(y, m, [(105, "Ctrl", 1.25), (106, "Win", 1.25), (107, "Alt", 1.25), (108, "", 6.25),
               (109, "Alt", 1.25), (110, "FN", 1.25), (111, "Menu", 1.25), (112, "Ctrl", 1.25)])
    row(y, m + 15.25, [(113, "\u2190"), (114, "\u2193"), (115, "\u2192")])
    row(y, m + 18.5, [(116, "0", 2), (117, ".")])
    # macro column: the game-mode key above M1 to M5
    keys.append((16, 0, 0, 1.25, 1, "GM"))
    for i in range(5):
        keys.append((120 + i, 0, 1.25 + i, 1.25, 1, f"M{i + 1}"))
    return keys


def kb_size():
    w = KB_ORIGIN[0] * 2 + round((KB_MACRO + 22.5) * KB_UNIT) - KB_GAP
    h = KB_ORIGIN[1] * 2 + round(6.25 * KB_UNIT) - KB_GAP
    return w, h


def keyboard_panel():
    placed = {pos: (x, y, w, h, legend) for pos, x, y, w, h, legend in kb_keys()}
    buttons = []
    for pos in range(170):
        if pos in placed:
            x, y, w, h, legend = placed[pos]
            rect = (KB_ORIGIN[0] + round(x * KB_UNIT), KB_ORIGIN[1] + round(y * KB_UNIT),
                    round(w * KB_UNIT) - KB_GAP, round(h * KB_UNIT) - KB_GAP)
            # Long and two-line legends on narrow keys take a smaller type.
            size = KB_SMALL_LEGENDS.get(legend)
            if size is None and (len(legend) >= 4 or "\n" in legend) and w <= 1:
                size = 6
            small = [prop("font", size, "font")] if size else []
            buttons.append(key_button(f"key_{pos}", rect, legend, "key", f"light_{pos}", extra=small))
        else:
            # Regional and spare positions: present for the logic, not on this board.
            buttons.append(key_button(f"key_{pos}", (0, 0, 0, 0), None, "key", f"light_{pos}", visible=False))
    return select_panel("keyboard_device_key_light", kb_size(), buttons, "device/keyboard.png")


# ---------------------------------------------------------------------------------------------
# Keyboard: typing options, polling rate and the host's key repeat (the system tab).


def kb_option(name, key, tip):
    return Widget("QCheckBox", name, [prop("text", key), prop("toolTip", tip), *fixed_height(26)])


def kb_radio_row(name, prefix, keys, group):
    radios = [Widget("QRadioButton", f"{prefix}{i}", [prop("text", k), dyn("group", group), *fixed_height(26)])
              for i, k in enumerate(keys)]
    return Widget("QWidget", name, [], hbox((0, 0, 0, 0), 16), radios + [stretch()])


def kb_heading(name, key):
    return label(name, key, [dyn("role", "subtle"), prop("font", 9, "font")])


def keyboard_system_body():
    typing = Widget("QWidget", "kb_typing_column", [*fixed_width(380)], vbox((0, 0, 0, 0), 8), [
        kb_heading("kb_typing_heading", "kb_typing_title"),
        kb_option("6flag_option", "kb_six_key_text", "kb_six_key_tip"),
        kb_option("winlockflag_option", "kb_win_lock_text", "kb_win_lock_tip"),
        kb_option("wflag_option", "kb_wflag_text", "kb_wflag_tip"),
        gap(10, "Vertical"),
        kb_heading("kb_polling_heading", "kb_polling_title"),
        kb_radio_row("kb_polling_row", "polling_rate_option_", [f"kb_polling_{i}" for i in range(4)], "kb_polling"),
        stretch("Vertical")])
    rate = Widget("QWidget", "kb_repeat_rate_row", [], hbox((0, 0, 0, 0), 10), [
        small("kb_repeat_slow_label", "kb_repeat_slow"),
        Widget("QSlider", "repeat_rate_slider", [prop("orientation", "Qt::Horizontal", "enum"), prop("minimum", 1),
                                                 prop("maximum", 30), prop("pageStep", 1), *fixed_height(22)]),
        small("kb_repeat_fast_label", "kb_repeat_fast")])
    delays = [f"{250 * k + 250} ms" for k in range(4)]
    delay_row = Widget("QWidget", "kb_repeat_delay_row", [], hbox((0, 0, 0, 0), 16),
                       [Widget("QRadioButton", f"repeat_delay_check_{k}",
                               [prop("text", t), dyn("notext", True), dyn("group", "kb_repeat_delay"),
                                *fixed_height(26)]) for k, t in enumerate(delays)] + [stretch()])
    repeat = Widget("QWidget", "kb_repeat_column", [], vbox((0, 0, 0, 0), 8), [
        kb_heading("kb_repeat_heading", "kb_repeat_title"),
        small("kb_repeat_rate_label", "kb_repeat_rate_text"), rate,
        small("kb_repeat_delay_label", "kb_repeat_delay_text"), delay_row,
        label("repeat_delay_time_label1", "Repeat_Delay_Time", [prop("font", 9, "font")]),
        Widget("QLineEdit", "repeat_input_richedit", [prop("placeholderText", "Repeat_input_text"),
                                                      prop("toolTip", "Repeat_input_text"), *fixed_height(30)]),
        label("kb_repeat_note_label", "kb_repeat_note", [dyn("role", "subtle"), prop("font", 8, "font"),
                                                         prop("wordWrap", True)]),
        stretch("Vertical")])
    return Widget("QWidget", "kb_system_body", [], hbox((0, 6, 0, 0), 40), [typing, repeat])


# ---------------------------------------------------------------------------------------------
# Mouse: top view with 11 keys, 15 LEDs along both flanks and the rear, and the logo.

MOUSE_DESIGN = (300, 400)  # the drawing's own units
MOUSE_SCALE = 0.92
MOUSE_SIZE = tuple(round(v * MOUSE_SCALE) for v in MOUSE_DESIGN)


def mouse_rect(x, y, w, h):
    return tuple(round(v * MOUSE_SCALE) for v in (x, y, w, h))


def mouse_panel():
    b = []
    zone = "zone"
    # (key, rect, badge)
    mouse_keys = [
        (0, (76, 40, 60, 108)),    # left button
        (1, (164, 40, 60, 108)),   # right button
        (2, (140, 48, 20, 42)),    # wheel
        (7, (140, 96, 20, 16)),    # DPI cycle
        (5, (140, 116, 20, 14)),   # DPI up
        (6, (140, 134, 20, 14)),   # DPI down
        (8, (134, 160, 32, 16)),   # game-mode key
        (10, (34, 118, 24, 30)),   # fire key (left flank, front)
        (3, (34, 158, 24, 34)),    # forward
        (4, (34, 198, 24, 34)),    # back
        (9, (34, 240, 24, 30)),    # DPI shift
    ]
    for key, rect in mouse_keys:
        b.append(key_button(f"key_{key}", mouse_rect(*rect), str(key + 1), zone))
    # LEDs: 0..6 down the left flank, 13..7 down the right flank, 14 across the rear.
    left = [(66, 160 + 26 * i) for i in range(7)]
    for i, (x, y) in enumerate(left):
        b.append(key_button(f"light_0_{i}", mouse_rect(x - 2, y - 2, 20, 20), None, "led", f"light_{i}"))
    for i, (x, y) in enumerate(left):
        led = 13 - i
        b.append(key_button(f"light_0_{led}", mouse_rect(MOUSE_DESIGN[0] - x - 18, y - 2, 20, 20), None, "led",
                            f"light_{led}"))
    b.append(key_button("light_0_14", mouse_rect(118, 350, 64, 12), None, "bar", "light_14"))
    b.append(key_button("mouse_logo", mouse_rect(122, 236, 56, 56), None, "logo", None, tip="logo"))
    return select_panel("mouse_device_key_light", MOUSE_SIZE, b, "device/mouse.png")


# The mouse's settings: the drawing's two pages, the DPI stages with the report rate, and the
# pointer settings kept in the profile.

REPORT_RATES = ["125 Hz", "250 Hz", "500 Hz", "1000 Hz", "2000 Hz"]


def mouse_option_row():
    # room for the selected option's heavier text
    options = [Widget("QRadioButton", f"mouse_device_seting_option_{n}",
                      [prop("text", key), dyn("group", "mouse_device_seting"), prop("checked", n == 0),
                       *fixed_width(width)])
               for n, (key, width) in enumerate([("mouse_seting_keys_text", 88), ("mouse_seting_dpi_test_text", 88)])]
    onboard = label("mouse_onboard_profile", "mouse_onboard_profile_text",
                    [dyn("role", "subtle"), prop("font", 8, "font"), prop("toolTip", "mouse_onboard_profile_tip")])
    return Widget("QWidget", "mouse_option_layout", [dyn("role", "mouseoptions"), *fixed_height(26)],
                  hbox((4, 0, 4, 0), 6), [*options, stretch(), onboard])


def mouse_dpi_test_page():
    slider = Widget("QSlider", "morva_DPI_slider_0", [prop("orientation", "Qt::Horizontal", "enum"),
                                                      prop("minimum", 200), prop("maximum", 6500),
                                                      prop("singleStep", 50), prop("pageStep", 400),
                                                      prop("value", 800), *fixed_height(22)])
    edit = Widget("QLineEdit", "morva_DPI_edit_0", [prop("text", "800"), dyn("notext", True), dyn("numberonly", True),
                                                    dyn("maxchar", 4), *fixed(64, 26)])
    body = Widget("QWidget", "morva_DPI_layout", [], hbox((0, 0, 0, 0), 10), [slider, edit])
    note = label("morva_DPI_note", "mouse_dpi_test_note", [dyn("role", "subtle"), prop("wordWrap", True)])
    return Widget("QWidget", "mouse_device_seting_page_1", [dyn("role", "dpipanel")], vbox((10, 24, 10, 10), 12),
                  [label("morva_DPI_title", "mouse_dpi_test_title", [dyn("role", "section")]), body, note,
                   stretch("Vertical")])


def mouse_dpi_panel():
    head = Widget("QWidget", "DPI_head", [*fixed_height(18)], hbox((0, 0, 0, 0), 10), [
        label("DPI_head_on", "mouse_dpi_on_text", [dyn("role", "subtle"), *fixed_width(36)]),
        label("DPI_head_stage", "mouse_dpi_stage_text", [dyn("role", "subtle"), *fixed_width(96)]),
        label("DPI_head_value", "mouse_dpi_value_text", [dyn("role", "subtle")]), stretch(),
        label("DPI_head_colour", "mouse_dpi_colour_text", [dyn("role", "subtle"), *fixed_width(112)])])
    rows = [head]
    for i in range(5):
        enable = Widget("QCheckBox", f"DPI_enable_check_{i}", [prop("toolTip", "mouse_dpi_enable_tip"),
                                                               prop("checked", True), *fixed_width(36)])
        select = Widget("QRadioButton", f"DPI_select_check_{i}", [prop("text", f"mouse_dpi_stage_{i + 1}"),
                                                                  dyn("group", "dpi_stage"),
                                                                  prop("toolTip", "mouse_dpi_select_tip"),
                                                                  *fixed_width(96)])
        slider = Widget("QSlider", f"DPI_slider_{i}", [prop("orientation", "Qt::Horizontal", "enum"),
                                                       prop("maximum", 115), prop("pageStep", 4), *fixed_height(22)])
        edit = Widget("QLineEdit", f"DPI_edit_{i}", [dyn("numberonly", True), dyn("maxchar", 5), *fixed(64, 26)])
        unit = Widget("QLabel", f"DPI_unit_{i}", [prop("text", "DPI"), dyn("notext", True), dyn("role", "subtle")])
        colour = Widget("QPushButton", f"DPI_color_option_{i}", [dyn("role", "swatch"), dyn("bkcolor", "#FFFFFFFF"),
                                                                  prop("toolTip", "mouse_dpi_colour_tip"),
                                                                  *fixed(40, 22)])
        layout = Widget("QWidget", f"DPI_layout_{i}", [], hbox((0, 0, 0, 0), 10),
                        [select, slider, edit, unit, gap(24), colour, gap(44)])
        rows.append(Widget("QWidget", f"DPI_row_{i}", [*fixed_height(34)], hbox((0, 0, 0, 0), 10), [enable, layout]))
    rates = [Widget("QRadioButton", f"polling_rate_option_{n}",
                    [prop("text", t), dyn("notext", True), dyn("group", "polling_rate"), *fixed_width(92)])
             for n, t in enumerate(REPORT_RATES)]
    rate_row = Widget("QWidget", "polling_rate_layout", [*fixed_height(30)], hbox((0, 0, 0, 0), 8), [
        label("polling_rate_label", "mouse_report_rate_text", [*fixed_width(142)]), *rates, stretch()])
    note = label("DPI_note", "mouse_dpi_note", [dyn("role", "subtle"), prop("font", 8, "font"), prop("wordWrap", True)])
    return Widget("QWidget", "mouse_dpi_panel", [dyn("role", "dpipanel")], vbox((0, 0, 0, 0), 6),
                  [*rows, gap(8, "Vertical"), rate_row, note, stretch("Vertical")])


def mouse_pointer_panel():
    def slider_line(name, key, low, high, value):
        s = Widget("QSlider", name, [prop("orientation", "Qt::Horizontal", "enum"), prop("minimum", low),
                                     prop("maximum", high), prop("value", value), *fixed_height(22)])
        shown = label(f"{name}_value", str(value), [dyn("role", "subtle"), *fixed_width(48)], notext=True)
        return Widget("QWidget", f"{name}_row", [*fixed_height(30)], hbox((0, 0, 0, 0), 12),
                      [label(f"{name}_label", key, [*fixed_width(200)]), s, shown])

    def check_line(name, key):
        return Widget("QWidget", f"{name}_row", [*fixed_height(28)], hbox((212, 0, 0, 0), 0),
                      [Widget("QCheckBox", name, [prop("text", key)]), stretch()])

    note = label("mouse_pointer_note", "mouse_pointer_note", [dyn("role", "subtle"), prop("wordWrap", True)])
    desktop = Widget("QWidget", "windowdeviceset_layout", [], hbox((0, 0, 0, 0), 10), [
        Widget("QPushButton", "windowdeviceset_0", [prop("text", "mouse_desktop_settings_text"),
                                                    prop("toolTip", "mouse_desktop_settings_tip"),
                                                    dyn("role", "secondary"), *fixed_height(30)]), stretch()])
    return Widget("QWidget", "mouse_pointer_panel", [dyn("role", "dpipanel")], vbox((0, 0, 0, 0), 8), [
        slider_line("pointer_speed_slider", "mouse_pointer_speed_text", 1, 20, 10),
        check_line("pointer_precision_check", "mouse_pointer_precision_text"),
        slider_line("scroll_speed_slider", "mouse_scroll_lines_text", 1, 20, 3),
        check_line("scrolls_page_check", "mouse_scroll_page_text"),
        slider_line("double_click_slider", "mouse_double_click_text", 200, 900, 500),
        gap(6, "Vertical"), note, desktop, stretch("Vertical")])


# ---------------------------------------------------------------------------------------------
# Mouse pad: a wide pad with the charging hub at the top and 15 LEDs round its edge.

PAD_SIZE = (640, 176)


def pad_panel():
    b = []
    w, h = PAD_SIZE
    # LED 0 at the hub; 1..7 down the left and along the bottom, 8..14 mirrored on the right.
    b.append(key_button("light_0", (w // 2 - 40, 16, 80, 10), None, "bar", "light_0"))
    top, bottom = 44, h - 64
    path = [(22, round(top + k * (bottom - top) / 3)) for k in range(4)]
    path += [(round(w * f), h - 22) for f in (0.15, 0.29, 0.43)]
    for i, (x, y) in enumerate(path):
        vertical = x == 22
        rect = (x - 5, y - 9, 10, 18) if vertical else (x - 30, y - 5, 60, 10)
        b.append(key_button(f"light_{i + 1}", rect, None, "bar", f"light_{i + 1}"))
        mx = w - x
        mrect = (mx - 5, y - 9, 10, 18) if vertical else (mx - 30, y - 5, 60, 10)
        b.append(key_button(f"light_{14 - i}", mrect, None, "bar", f"light_{14 - i}"))
    b.sort(key=lambda c: int(c.name.split("_")[1]))
    return select_panel("mousepad_device_key_light", PAD_SIZE, b, "device/mousepad.png")


# ---------------------------------------------------------------------------------------------
# Headset: front view, the 13 LEDs as a ring on the right ear cup.

HS_SIZE = (340, 340)


def headset_panel():
    b = []
    cx, cy, r = 250, 232, 56
    for i in range(13):
        a = -math.pi / 2 + 2 * math.pi * i / 13
        x = round(cx + r * math.cos(a)) - 10
        y = round(cy + r * math.sin(a)) - 10
        b.append(key_button(f"light_{i}", (x, y, 20, 20), None, "led", f"light_{i}"))
    return select_panel("hs6533_device_key_light", HS_SIZE, b, "device/headset.png")


# ---------------------------------------------------------------------------------------------
# Headset audio panels: the equaliser with its custom settings, the microphone and monitoring
# (CVoice6533ControlUI), and the voice effect (CMagicControlUI). Each area has a note that takes
# its place where the system cannot reach that part of the headset.

EQ_BANDS = ["31", "62", "125", "250", "500", "1k", "2k", "4k", "8k", "16k"]


def hs_note(name, key):
    return label(name, key, [dyn("role", "subtle"), prop("wordWrap", True), prop("visible", False),
                             prop("font", 8, "font")])


def hs_level_row(layout, option, slider, key):
    return Widget("QWidget", layout, [], hbox((0, 0, 0, 0), 10), [
        Widget("QCheckBox", option, [prop("text", key), *fixed_width(150)]),
        Widget("QSlider", slider, [prop("orientation", "Qt::Horizontal", "enum"), prop("maximum", 100),
                                   prop("pageStep", 10), *fixed_height(22)])])


def voice_panel():
    def preset(n):
        key = "hs_eq_custom_text" if n == 13 else f"hs_eq_preset_{n}"
        return Widget("QPushButton", f"6533_eq_option_{n}",
                      [prop("text", key), prop("checkable", True), dyn("group", "hs_eq_preset"),
                       dyn("role", "eqpreset"), *fixed_height(26)])
    presets = Widget("QWidget", "6533_eq_presets", [], vbox((0, 0, 0, 0), 6), [
        Widget("QWidget", "6533_eq_presets_row_0", [], hbox((0, 0, 0, 0), 6), [preset(n) for n in range(1, 8)]),
        Widget("QWidget", "6533_eq_presets_row_1", [], hbox((0, 0, 0, 0), 6), [preset(n) for n in range(8, 14)])])
    bands = []
    for i, hz in enumerate(EQ_BANDS):
        bands.append(Widget("QWidget", f"6533_eq_band_{i}", [], vbox((0, 0, 0, 0), 2), [
            Widget("QSlider", f"6533_eq_hz_slider_{i}",
                   [prop("orientation", "Qt::Vertical", "enum"), prop("minimum", -20), prop("maximum", 20),
                    prop("pageStep", 2), *fixed(30, 104)]),
            label(f"6533_eq_hz_label_{i}", hz, [dyn("role", "subtle"), prop("font", 8, "font"),
                                                prop("alignment", "Qt::AlignCenter", "set"), *fixed_width(30)],
                  notext=True)]))
    sliders = Widget("QWidget", "6533_eq_sliders", [], hbox((0, 0, 0, 0), 12), [*bands, stretch()])
    custom = Widget("QWidget", "custom_eq_option_layout", [], hbox((0, 0, 0, 0), 8), [
        Widget("QComboBox", "custom_eq_name_combo", [dyn("itemheight", 30), *fixed(150, 28),
                                                      prop("toolTip", "hs_eq_custom_list_tip")]),
        Widget("QLineEdit", "custom_eq_name_edit", [*fixed(150, 28), prop("maxLength", 32),
                                                     prop("placeholderText", "hs_eq_name_hint")]),
        text_button("hs_EQ_btn_save", "hs_eq_save_text", "primary"),
        text_button("hs_EQ_btn_delete", "hs_eq_delete_text"), stretch()])
    eq = Widget("QWidget", "6533_eq_layout", [], vbox((0, 0, 0, 0), 8), [presets, sliders, custom])
    body = Widget("Voice6533Control", "voice6533_control", [dyn("role", "voicepanel")], vbox((0, 0, 0, 0), 8), [
        eq, hs_note("6533_eq_unavailable", "hs_eq_unavailable_text"),
        hs_level_row("6533_MicIn_layout", "6533_MicIn_option", "6533_MicIn_slider", "hs_mic_text"),
        hs_note("6533_MicIn_unavailable", "hs_mic_unavailable_text"),
        hs_level_row("6533_MicMoniter_layout", "6533_MicMoniter_option", "6533_MicMoniter_slider",
                     "hs_monitor_text"),
        hs_note("6533_MicMoniter_unavailable", "hs_monitor_unavailable_text"), stretch("Vertical")])
    return card("Voice6533ControlItem", "panel_title_voice", body=body)


def magic_panel():
    types = [Widget("QRadioButton", f"magic_option_{t}", [prop("text", f"hs_magic_type_{t}"),
                                                          dyn("group", "hs_magic_type")]) for t in range(1, 5)]
    controls = Widget("QWidget", "magic_controls_layout", [], vbox((0, 0, 0, 0), 10), [
        Widget("QCheckBox", "magic_enable_option", [prop("text", "hs_magic_enable_text")]),
        Widget("QWidget", "magic_option_layout", [], vbox((24, 0, 0, 0), 8), types)])
    body = Widget("MagicControl", "magic_control", [dyn("role", "voicepanel")], vbox((0, 0, 0, 0), 8), [
        controls, hs_note("magic_unavailable", "hs_magic_unavailable_text"), stretch("Vertical")])
    return card("MagicControlItem", "panel_title_magic", body=body)


# ---------------------------------------------------------------------------------------------
# Key-assignment panel (its controls are looked up by these names).


def items(keys):
    return ["<item>" + prop("text", k) + "</item>" for k in keys]


def combo(name, keys=(), userdata=None):
    p = items(keys)
    if userdata is not None:
        p.append(dyn("itemuserdata", list(userdata), "stringlist"))
    return Widget("QComboBox", name, p + fixed_height(26))


def line_edit(name):
    return Widget("QLineEdit", name, fixed_height(26))


def text_button(name, key, role="secondary"):
    return Widget("QPushButton", name, [prop("text", key), dyn("role", role), *fixed_height(28)])


def field_row(name, label_key, field):
    return Widget("QWidget", name, [], hbox((0, 0, 0, 0), 8),
                  [label(f"{name}_label", label_key, fixed_width(110)), field])


KEYSET_FUNCTIONS = ["keyset_fn_factory", "keyset_fn_mouse", "keyset_fn_tilt", "keyset_fn_wheel", "keyset_fn_dpi",
                    "keyset_fn_fire", "keyset_fn_keyboard", "keyset_fn_media", "keyset_fn_system",
                    "keyset_fn_macro", "keyset_fn_gun", "keyset_fn_shortcut"]


def keyset_pages():
    def pg(n, *rows):
        return Widget("QWidget", f"keyset_page_{n}", [], vbox((0, 0, 0, 0), 6), [*rows, stretch("Vertical")])

    boxes = [Widget("QRadioButton", f"key_ComBox_check_{n}", [prop("text", k), prop("autoExclusive", False)])
             for n, k in enumerate(["keyset_mod_none", "keyset_mod_ctrl", "keyset_mod_shift", "keyset_mod_alt", "keyset_mod_win"])]
    return [
        pg(0),
        pg(1, field_row("keyset_row_mousekey", "keyset_label_button", combo("keyset_mousekey_combo"))),
        pg(2, field_row("keyset_row_swing", "keyset_label_direction",
                        combo("keyset_mouseswing_combo", ["mouse_key_left_Swing", "mouse_key_right_Swing"])),
           field_row("keyset_row_swing_num", "keyset_label_amount", line_edit("keyset_mouseswing_num_edit")),
           field_row("keyset_row_swing_delay", "keyset_label_delay", line_edit("keyset_mouseswing_delay_edit")),
           field_row("keyset_row_swing_speed", "keyset_label_speed", line_edit("keyset_mouseswing_speed_edit"))),
        pg(3, field_row("keyset_row_wheel", "keyset_label_direction",
                        combo("keyset_mousewheel_combo", ["mouse_key_up_Swing", "mouse_key_down_Swing"])),
           field_row("keyset_row_wheel_num", "keyset_label_amount", line_edit("keyset_mousewheel_num_edit")),
           field_row("keyset_row_wheel_delay", "keyset_label_delay", line_edit("keyset_mousewheel_delay_edit")),
           field_row("keyset_row_wheel_speed", "keyset_label_speed", line_edit("keyset_mousewheel_speed_edit"))),
        pg(4, field_row("keyset_row_dpi", "keyset_fn_dpi", combo("keyset_mousedpi_combo"))),
        pg(5, field_row("keyset_row_fire_interval", "keyset_label_interval",
                        line_edit("keyset_mousefire_interval_edit")),
           field_row("keyset_row_fire_num", "keyset_label_count", line_edit("keyset_mousefire_num_edit"))),
        pg(6, field_row("keyset_row_key", "keyset_label_key",
                        Widget("QLineEdit", "keyset_keyboard_text_edit", [prop("readOnly", True), *fixed_height(26)])),
           Widget("QWidget", "keyset_row_mods", [], hbox((118, 0, 0, 0), 10), [*boxes, stretch()])),
        pg(7, field_row("keyset_row_media", "keyset_fn_media", combo("keyset_media_combo"))),
        pg(8, field_row("keyset_row_system", "keyset_fn_system", combo("keyset_system_combo"))),
        pg(9, field_row("keyset_row_macro", "keyset_fn_macro", combo("keyset_macro_combo")),
           field_row("keyset_row_macro_mode", "keyset_label_mode",
                     combo("keyset_macro_over_combo", [f"keyset_play_{i}" for i in range(5)])),
           Widget("QWidget", "keyset_macro_cycle_layout", [], hbox((0, 0, 0, 0), 8),
                  [label("keyset_macro_cycle_label", "keyset_label_count", fixed_width(110)),
                   line_edit("keyset_macro_cycle_edit")])),
        pg(10, field_row("keyset_row_gun", "keyset_fn_gun",
                         combo("keyset_gunkey_combo", ["gun_1_txt", "gun_2_txt", "gun_3_txt", "gun_4_txt"]))),
        pg(11, field_row("keyset_row_shortcut", "keyset_fn_shortcut", combo("keyset_combokey_combo"))),
    ]


def keyset_panel():
    top = field_row("keyset_row_function", "keyset_label_function",
                    combo("keyset_function_combo", KEYSET_FUNCTIONS, [""] + [str(n) for n in range(1, 12)]))
    buttons = Widget("QWidget", "keyset_buttons", [], hbox((0, 0, 0, 0), 8),
                     [text_button("key_butt_keydefalut", "keyset_btn_factory"), stretch(),
                      text_button("key_butt_keycancel", "keyset_btn_cancel"),
                      text_button("key_butt_keysave", "keyset_btn_apply", "primary"),
                      text_button("key_butt_prosave", "keyset_btn_save", "primary")])
    column = Widget("QWidget", "keyset_layout", [], vbox((0, 0, 0, 0), 8),
                    [top, stack("function_switch_tablayout", keyset_pages(),
                                [prop("sizePolicy", ("Expanding", "Expanding"), "sizepolicy")]), buttons])
    return Widget("KeySetControl", "keyset_control", [], hbox(), [column])


def keyset_card():
    return Widget("QWidget", "KeySetControlItem", [dyn("role", "panelcard")], vbox((18, 14, 18, 14), 8),
                  [label("KeySetControlItem_title", "panel_title_keys", [dyn("role", "section"), prop("font", 9, "font")]),
                   keyset_panel()])


# ---------------------------------------------------------------------------------------------
# Recoil panel (CShootControlUI) of the mouse page: the four guns, the 30 bullets of the selected
# gun and the selected bullet's fields.

SHOOT_IMAGE = (228, 136)


def shoot_panel():
    guns = [Widget("QPushButton", f"shoot_gun_op_{g}",
                   [prop("text", f"gun_{g + 1}_txt"), prop("checkable", True), *fixed_height(30),
                    dyn("role", "functiontab"), dyn("group", "shoot_gun_group")]) for g in range(4)]
    gun_row = Widget("QWidget", "shoot_gun_row", [], hbox((0, 0, 0, 0), 4), [*guns, stretch()])
    images = stack("shoot_image_display_switch",
                   [label(f"shoot_gun_image_{g}", None, [dyn("bkimage", f"shoot/gun_{g}.png"), *fixed(*SHOOT_IMAGE)])
                    for g in range(4)],
                   [*fixed(*SHOOT_IMAGE), dyn("role", "gunimage")])
    # The panel draws the selected gun's path, bullet by bullet, on this one.
    view = Widget("QWidget", "shoot_pattern_view", [*fixed(SHOOT_IMAGE[0], 104), prop("toolTip", "shoot_hint_text")])
    left = Widget("QWidget", "shoot_gun_column", [*fixed_width(SHOOT_IMAGE[0])], vbox((0, 0, 0, 0), 8),
                  [images, view, stretch("Vertical")])

    def bullet(n):
        return Widget("QPushButton", f"bullet_op_{n}",
                      [prop("text", str(n + 1)), dyn("notext", True), prop("checkable", True), *fixed(30, 24),
                       dyn("role", "bullet"), dyn("group", "shoot_bullet_group"), prop("font", 8, "font")])

    rows = [Widget("QWidget", f"bullet_row_{r}", [], hbox((0, 0, 0, 0), 4),
                   [bullet(r * 10 + i) for i in range(10)] + [stretch()]) for r in range(3)]
    grid = Widget("QWidget", "bullet_grid", [], vbox((0, 0, 0, 0), 4), rows)

    def step(name, text, tip):
        return Widget("QPushButton", name, [prop("text", text), dyn("notext", True), prop("toolTip", tip),
                                            dyn("role", "secondary"), *fixed(34, 26)])

    nav = Widget("QWidget", "bullet_nav_row", [], hbox((0, 0, 0, 0), 8), [
        step("bullet_selected_prev", "\u2039", "shoot_prev_tip"),
        label("bullet_select_title", "shoot_bullet_text", [dyn("role", "subtle")]),
        label("bullet_select_index", "1", [dyn("role", "bulletindex"), prop("font", (11, True), "font"),
                                           *fixed_width(28), prop("alignment", "Qt::AlignCenter", "set")],
              notext=True),
        step("bullet_selected_next", "\u203a", "shoot_next_tip"), stretch()])

    def field(row, key, edit, extra):
        e = Widget("QLineEdit", edit, [dyn("numberonly", True), dyn("maxchar", 5), *fixed(72, 26)])
        return Widget("QWidget", row, [], hbox((0, 0, 0, 0), 8),
                      [label(f"{row}_label", key, fixed_width(96)), e, extra, stretch()])

    def direction(name, key):
        return Widget("QPushButton", name, [prop("text", key), prop("checkable", True), dyn("role", "direction"),
                                            *fixed(92, 26)])

    fields = Widget("QWidget", "bullet_edit_layout", [], vbox((0, 0, 0, 0), 6), [
        nav,
        field("bullet_row_x", "shoot_horizontal_text", "bullet_x_eidt",
              direction("bullet_x_check", "mouse_move_to_right_text")),
        field("bullet_row_y", "shoot_vertical_text", "bullet_y_eidt",
              direction("bullet_y_check", "mouse_move_to_down_text")),
        field("bullet_row_delay", "shoot_delay_text", "bullet_delay_eidt",
              label("bullet_delay_unit", "shoot_ms_text", [dyn("role", "subtle")]))])
    right = Widget("QWidget", "shoot_bullet_column", [], vbox((0, 0, 0, 0), 10), [grid, fields, stretch("Vertical")])
    body = Widget("QWidget", "shoot_body", [], hbox((0, 0, 0, 0), 20), [left, right])
    buttons = Widget("QWidget", "shoot_buttons", [], hbox((0, 0, 0, 0), 8), [
        text_button("shootdate_import_btn", "shoot_import_text"),
        text_button("shootdate_export_btn", "shoot_export_text"),
        text_button("shootdate_reset_btn", "shoot_reset_text"), stretch(),
        text_button("shootdate_save_btn", "shoot_save_text", "primary")])
    return Widget("ShootControl", "shoot_control", [], vbox((0, 0, 0, 0), 10), [gun_row, body, buttons])


def shoot_card():
    return Widget("QWidget", "ShootControlItem", [dyn("role", "panelcard")], vbox((18, 14, 18, 14), 8),
                  [label("ShootControlItem_title", "panel_title_shoot", [dyn("role", "section"), prop("font", 9, "font")]),
                   shoot_panel()])


# Macro panel (CMacroControlUI): the macro list on the left, the events of the selected macro in
# the middle with the record row under them, the event tools on the right.


def macro_button(name, key, role="secondary", width=None, visible=True):
    p = [prop("text", key), dyn("role", role), *(fixed(width, 28) if width else fixed_height(28))]
    if not visible:
        p.append(prop("visible", False))
    return Widget("QPushButton", name, p)


def macro_list(name, role):
    return Widget("QListWidget", name, [dyn("role", role), prop("sizePolicy", ("Expanding", "Expanding"), "sizepolicy"),
                                        prop("horizontalScrollBarPolicy", "Qt::ScrollBarAlwaysOff", "enum")])


def macro_names_column():
    rename = Widget("QWidget", "macro_rename_row", [], hbox((0, 0, 0, 0), 6),
                    [Widget("QLineEdit", "macro_edit_macroname",
                            [prop("maxLength", 32), prop("placeholderText", "macro_name_hint"), *fixed_height(28)]),
                     macro_button("macro_btn_name_edit", "macro_rename_text", "compact", 72)])
    row1 = Widget("QWidget", "macro_name_buttons", [], hbox((0, 0, 0, 0), 6),
                  [macro_button("macro_btn_name_add", "macro_add_text", "primary"),
                   macro_button("macro_btn_name_sub", "macro_delete_text")])
    row2 = Widget("QWidget", "macro_file_buttons", [], hbox((0, 0, 0, 0), 6),
                  [macro_button("macro_btn_import", "macro_import_text"),
                   macro_button("macro_btn_export", "macro_export_text")])
    return Widget("QWidget", "macro_name_tab", fixed_width(214), vbox((0, 0, 0, 0), 6),
                  [label("macro_name_title", "macro_list_title", [dyn("role", "subtle")]),
                   macro_list("macro_name_list", "macronames"), rename, row1, row2])


def macro_events_column():
    # The heads line up with the rows' columns (list border, padding and scroll bar on the right).
    heads = Widget("QWidget", "macro_action_heads", [dyn("role", "macroheads"), *fixed_height(26)],
                   hbox((15, 0, 23, 0), 8),
                   [label("macro_tab_macroaction_edit", "macro_head_event", [dyn("role", "subtle"), prop("font", 8, "font")]),
                    stretch(),
                    label("macro_tab_macroaction_state", "macro_head_action",
                          [dyn("role", "subtle"), prop("font", 8, "font"), *fixed_width(96)]),
                    label("macro_tab_macrodelay_edit", "macro_head_delay",
                          [dyn("role", "subtle"), prop("font", 8, "font"), *fixed_width(104)])])
    check = Widget("QCheckBox", "macro_check_time", [prop("text", "macro_fixed_time_text")])
    fixed_edit = Widget("QLineEdit", "macro_fixed_time_edit", [*fixed(64, 28), prop("text", "50")])
    unit = label("macro_fixed_time_unit", "macro_ms_text", [dyn("role", "subtle")])
    record = Widget("QWidget", "macro_record_row", [], hbox((0, 0, 0, 0), 8),
                    [macro_button("macro_btn_starredio", "macro_record_text", "primary", 120),
                     macro_button("macro_btn_stopredio", "macro_stop_text", "recording", 120, visible=False),
                     gap(8), check, fixed_edit, unit, stretch()])
    return Widget("QWidget", "macro_events_column", [], vbox((0, 0, 0, 0), 6),
                  [heads, macro_list("macro_action_list", "macroactions"), record])


def macro_tools_column():
    def pair(name, a, b):
        return Widget("QWidget", name, [], hbox((0, 0, 0, 0), 6), [a, b])

    order = [pair("macro_order_row_0", macro_button("macro_btn_up", "macro_up_text"),
                  macro_button("macro_btn_down", "macro_down_text")),
             pair("macro_order_row_1", macro_button("macro_btn_uptop", "macro_top_text"),
                  macro_button("macro_btn_downbottom", "macro_bottom_text")),
             pair("macro_order_row_2", macro_button("macro_btn_delete", "macro_delete_event_text"),
                  macro_button("macro_btn_deleteall", "macro_clear_text"))]
    moves = []
    for edit, button, key in (("mouse_x_left_edit", "macro_inset_moveleftkey_btn", "mouse_move_to_left_text"),
                              ("mouse_x_right_edit", "macro_inset_moverightkey_btn", "mouse_move_to_right_text"),
                              ("mouse_y_up_edit", "macro_inset_moveupkey_btn", "mouse_move_to_up_text"),
                              ("mouse_y_down_edit", "macro_inset_movedownkey_btn", "mouse_move_to_down_text")):
        moves.append(Widget("QWidget", f"{edit}_row", [], hbox((0, 0, 0, 0), 6),
                            [Widget("QLineEdit", edit, [*fixed(52, 28), prop("text", "10")]),
                             macro_button(button, key)]))
    move_layout = Widget("QWidget", "mouse_move_layout", [], vbox((0, 0, 0, 0), 6),
                         [label("mouse_move_title", "macro_move_title", [dyn("role", "subtle")]), *moves])
    save = pair("macro_save_row", macro_button("macro_btn_cancel", "macro_cancel_text"),
                macro_button("macro_btn_save", "macro_save_text", "primary"))
    return Widget("QWidget", "macro_tools_column", fixed_width(200), vbox((0, 0, 0, 0), 6),
                  [label("macro_tools_title", "macro_tools_title", [dyn("role", "subtle")]), *order, gap(6, "Vertical"),
                   move_layout, stretch("Vertical"), save])


def macro_card():
    action_layout = Widget("QWidget", "macro_action_layout", [], hbox((0, 0, 0, 0), 14),
                           [macro_events_column(), macro_tools_column()])
    panel = Widget("MacroControl", "macro_control", [prop("font", 9, "font")], hbox((0, 0, 0, 0), 14),
                   [macro_names_column(), Widget("QFrame", "macro_separator", [dyn("role", "vsep"), *fixed_width(1)]),
                    action_layout])
    return Widget("QWidget", "MacroControlItem", [dyn("role", "panelcard")], vbox((18, 14, 18, 14), 8),
                  [label("MacroControlItem_title", "panel_title_macro", [dyn("role", "section"), prop("font", 9, "font")]),
                   panel])


# ---------------------------------------------------------------------------------------------
# Pages.

PAGE_SIZE = (960, 480)


def profile_bar():
    # The profile panel (profile list, its operations and the function tabs) is built here by the
    # main window from its own skin.
    return Widget("DeviceProfile", "DeviceProfileItem")


def device_page(root_cls, root_name, page0, key_pages, other_pages):
    """Root: the profile bar over the function pages; page 0 shows the drawing and the key pages."""
    key_switch = stack("device_key_function_switch", key_pages,
                       [prop("sizePolicy", ("Expanding", "Expanding"), "sizepolicy")])
    function_pages = [page0(key_switch)] + other_pages
    function_switch = stack("device_function_switch", function_pages,
                            [prop("sizePolicy", ("Expanding", "Expanding"), "sizepolicy")])
    root = Widget(root_cls, root_name, [dyn("role", "devicepage")], vbox((0, 14, 0, 14), 12),
                  [profile_bar(), function_switch])
    return document(root, PAGE_SIZE)


def keyboard_page():
    def page0(key_switch):
        return page("device_function_page_0",
                    centred("keyboard_drawing_row", keyboard_panel()), key_switch,
                    layout=vbox((0, 0, 0, 0), 12))

    return device_page(
        "ZentroviKeyboardDevice", "keyboard_device_page", page0,
        [light_card(True), keyset_card(),
         card("device_key_function_page_2", "panel_title_more")],
        [page("device_function_page_1", macro_card()),
         page("device_function_page_2", card("keyboard_cursor_layout", "panel_title_more")),
         page("device_function_page_3", card("keyboard_system_layout", "panel_title_system",
                                                 body=keyboard_system_body()))])


def mouse_page():
    def page0(key_switch):
        setting = stack("mouse_device_seting_layout", [centred("mouse_device_seting_page_0", mouse_panel(), "V"),
                                                       mouse_dpi_test_page()])
        # A first hint under the drawing; the page hides it once a function is chosen.
        hint = label("device_tishi_info", "device_tishi_text",
                     [dyn("role", "subtle"), prop("font", 8, "font"), prop("wordWrap", True),
                      prop("alignment", "Qt::AlignCenter", "set")])
        column = Widget("QWidget", "mouse_device_column", fixed_width(MOUSE_SIZE[0] + 20), vbox((0, 0, 0, 0), 4),
                        [mouse_option_row(), setting, hint])
        return page("device_function_page_0", column, key_switch, layout=hbox((0, 0, 0, 0), 16))

    return device_page(
        "ZentroviMouseDevice", "mouse_device_page", page0,
        [light_card(False), keyset_card(), shoot_card()],
        [page("device_function_page_1", macro_card()),
         page("device_function_page_2", card("mouse_cursor_layout", "mouse_dpi_title", body=mouse_dpi_panel())),
         page("device_function_page_3", card("mouse_system_layout", "mouse_pointer_title",
                                             body=mouse_pointer_panel()))])


def pad_page():
    def page0(key_switch):
        return page("device_function_page_0", centred("mousepad_drawing_row", pad_panel()), key_switch,
                    layout=vbox((0, 0, 0, 0), 12))

    return device_page(
        "ZentroviMousePadDevice", "mousepad_device_page", page0,
        [pad_light_card(), card("device_key_function_page_1", "panel_title_more"),
         card("device_key_function_page_2", "panel_title_more")],
        [page("device_function_page_1", card("mousepad_function_page_1", "panel_title_more")),
         page("device_function_page_2", card("mousepad_function_page_2", "panel_title_more")),
         page("device_function_page_3", card("mousepad_function_page_3", "panel_title_more"))])


def pad_light_card():
    """The light card of the pad's page: the page is wide and low, so the palette sits beside the
    colour fields instead of under them."""
    panel = light_panel(False)
    for child in panel.children:
        if isinstance(child, Widget) and child.name == "light_color_layout":
            child.layout = hbox((0, 0, 0, 0), 18)
            child.children = [c for c in child.children if isinstance(c, Widget)] + [stretch()]
    return card("LightControlItem", "panel_title_lighting", body=panel)


def headset_page():
    def page0(key_switch):
        drawing = Widget("QWidget", "hs6533_drawing_column", fixed_width(HS_SIZE[0] + 20), vbox(),
                         [stretch("Vertical"), centred("hs6533_drawing_row", headset_panel()), stretch("Vertical")])
        return page("device_function_page_0", drawing, key_switch, layout=hbox((0, 0, 0, 0), 16))

    return device_page(
        "ZentroviHS6533Device", "hs6533_device_page", page0,
        [light_card(False), voice_panel(), magic_panel()],
        [page("device_function_page_1", card("hs6533_function_page_1", "panel_title_more")),
         page("device_function_page_2", card("hs6533_function_page_2", "panel_title_more")),
         page("device_function_page_3", card("hs6533_function_page_3", "panel_title_more"))])


# ---------------------------------------------------------------------------------------------
# The profile panel: the profile row (list, name, save, the spread menu button and the function
# tabs) over the operations row that the spread button shows.

PROFILE_SIZE = (960, 44)
FUNCTION_TABS = [("deng_Op_tab", "profile_tab_light", True), ("key_Op_tab", "profile_tab_keys", True),
                 ("macro_Op_tab", "profile_tab_macro", True), ("system_Op_tab", "profile_tab_system", True),
                 ("cursor_Op_tab", "profile_tab_cursor", True), ("6533_voice_Op_tab", "profile_tab_voice", False),
                 ("magic_Op_tab", "profile_tab_magic", False), ("Virtual7.1_Op_tab", "profile_tab_virtual", False)]
PROFILE_OPERATIONS = [("device_add_btn", "profile_add_text", "profile_add_tip"),
                      ("device_sub_btn", "profile_delete_text", "profile_delete_tip"),
                      ("device_copy_btn", "profile_copy_text", "profile_copy_tip"),
                      ("device_import_btn", "profile_import_text", "profile_import_tip"),
                      ("device_export_btn", "profile_export_text", "profile_export_tip"),
                      ("device_reset_btn", "profile_reset_text", "profile_reset_tip")]


def device_profile():
    combo = Widget("QComboBox", "device_profile_combo",
                   [*fixed(180, 30), dyn("itemheight", 30), dyn("role", "profilecombo"), prop("toolTip", "profile_combo_tip")])
    edit = Widget("QLineEdit", "device_profile_name_edit",
                  [*fixed(140, 30), prop("maxLength", 64), prop("placeholderText", "profile_name_hint")])
    save = Widget("QPushButton", "device_profile_edit_save_btn",
                  [prop("text", "profile_rename_text"), prop("toolTip", "profile_rename_tip"), *fixed_height(30),
                   dyn("role", "secondary")])
    spread = Widget("QPushButton", "profile_fun_spread_btn",
                    [*fixed(34, 30), dyn("role", "spread"), prop("toolTip", "profile_menu_tip")])
    tabs = []
    for name, text, visible in FUNCTION_TABS:
        p = [prop("text", text), prop("checkable", True), *fixed_height(30), dyn("role", "functiontab"),
             dyn("group", "device_function_tab")]
        if not visible:
            p.append(prop("visible", False))
        tabs.append(Widget("QPushButton", name, p))
    tab_row = Widget("QWidget", "profile_function_tabs", [], hbox((0, 0, 0, 0), 4), tabs)
    title = label("device_profile_title", "device_profile_text", [dyn("role", "section"), prop("font", 9, "font")])
    row = Widget("QWidget", "profile_row", [*fixed_height(44)], hbox((14, 0, 14, 0), 8),
                 [title, combo, edit, save, spread, stretch(), tab_row])
    ops = [Widget("QPushButton", name, [prop("text", text), prop("toolTip", tip), *fixed_height(28),
                                        dyn("role", "secondary")])
           for name, text, tip in PROFILE_OPERATIONS]
    menu = Widget("QWidget", "profile_menu_layout", [prop("visible", False), *fixed_height(40)],
                  hbox((68, 0, 14, 8), 8), [*ops, stretch()])
    root = Widget("CDeviceProfileUI", "device_profile", [dyn("role", "profilebar"), prop("font", 9, "font")],
                  vbox((0, 0, 0, 0), 0), [row, menu])
    return document(root, PROFILE_SIZE)


# ---------------------------------------------------------------------------------------------
# The tab item and the power panel.

OPTION_SIZE = (156, 48)


def device_option():
    synchro = Widget("QPushButton", "synchro_device_select",
                     [prop("checkable", True), *fixed(18, 18), dyn("role", "synchro"),
                      prop("toolTip", "device_synchro_tip")])
    select = Widget("QPushButton", "device_select",
                    [prop("checkable", True), *fixed(44, 44), dyn("role", "deviceicon"),
                     dyn("bkimage", "common/device_ico/unknow_device_normal.png"),
                     dyn("selectedimage", "common/device_ico/unknow_device_selected.png")])
    name = label("device_select_name", "unknow_device_name_text",
                 [dyn("role", "devicename"), prop("font", 10, "font")])
    root = Widget("CDeviceOptionUI", "device_option", [*fixed(*OPTION_SIZE), dyn("role", "deviceoption")],
                  hbox((4, 2, 4, 2), 6), [synchro, select, name, stretch()])
    return document(root, OPTION_SIZE)


POWER_SIZE = (200, 48)


def device_power():
    status = label("device_power_status", None, [*fixed(22, 22), dyn("bkimage", "power/power.png")])
    progress = Widget("QProgressBar", "device_Power_progress",
                      [*fixed(40, 18), prop("value", 0), prop("textVisible", False),
                       prop("invertedAppearance", True), dyn("role", "battery")])
    value = label("device_power_value", "100%", [*fixed(40, 20), dyn("role", "powervalue"),
                                                 prop("font", 9, "font")], notext=True)
    power_layout = Widget("QWidget", "device_power_Layout", [], hbox((0, 0, 0, 0), 6),
                          [status, progress, value])
    logo = label("device_wuxian_logo", None,
                 [*fixed(22, 22), dyn("bkimage", "power/wuxian_logo.png"), prop("toolTip", "device_wireless_tip"),
                  prop("visible", False)])
    phone = label("device_phone_type", None,
                  [*fixed(22, 22), dyn("bkimage", "power/Phone_type_no_device.png"),
                   prop("toolTip", "Phone_type_no_device"), prop("visible", False)])
    root = Widget("CMpDevicePowerUI", "device_power", [*fixed(*POWER_SIZE), dyn("role", "powerpanel")],
                  hbox((10, 0, 10, 0), 8), [stretch(), phone, logo, power_layout])
    return document(root, POWER_SIZE)


# ---------------------------------------------------------------------------------------------
# The music window ("music_setting_btn"): names and colour levels of the four music styles.

MUSIC_SIZE = (369, 276)


def music_window():
    title = Widget("QWidget", "music_title_bar", [*fixed_height(44), dyn("role", "titlebar")], hbox((20, 0, 6, 0), 4), [
        label("music_title", "music_title_text", [dyn("role", "dialogtitle"), prop("font", (10, True), "font")]),
        stretch(),
        Widget("QPushButton", "closebtn", [*fixed(36, 32), dyn("role", "close"), prop("toolTip", "close_tip")])])
    tabs = [Widget("QPushButton", f"audio_select_tab{i}",
                   [prop("text", f"music_style_{i}_text"), prop("checkable", True), *fixed_height(28),
                    dyn("role", "functiontab"), dyn("group", "audio_select_group")]) for i in range(1, 5)]
    edits = [Widget("QLineEdit", f"audio_edit_name{i}", [prop("maxLength", 16), *fixed_height(26),
                                                         prop("toolTip", "music_style_name_tip")])
             for i in range(1, 5)]
    sliders = []
    for c, key in (("r", "music_red_text"), ("g", "music_green_text"), ("b", "music_blue_text")):
        sliders.append(Widget("QWidget", f"audio_{c}_row", [*fixed_height(22)], hbox((0, 0, 0, 0), 10), [
            Widget("QLabel", f"audio_{c}_label", [prop("text", key), dyn("role", "subtle"), *fixed_width(60)]),
            Widget("QSlider", f"audio_{c}_slider", [prop("orientation", "Qt::Horizontal", "enum"), prop("maximum", 9),
                                                    prop("pageStep", 1), *fixed_height(22)]),
            label(f"audio_{c}_slider_value", "0", [prop("alignment", "Qt::AlignRight|Qt::AlignVCenter", "set"),
                                                   *fixed_width(18)], notext=True)]))
    buttons = Widget("QWidget", "music_buttons", [], hbox((0, 0, 0, 0), 10), [
        stretch(), Widget("QPushButton", "okbtn", [prop("text", "confirm_text"), dyn("role", "primary"),
                                                   *fixed_height(30), prop("minimumSize", (96, 30), "size")])])
    body = Widget("QWidget", "music_body", [dyn("role", "lightpanel")],
                  vbox((18, 12, 18, 12), 6), [
                      Widget("QWidget", "audio_tab_row", [], hbox((0, 0, 0, 0), 6), tabs),
                      Widget("QWidget", "audio_name_row", [], hbox((0, 0, 0, 0), 6), edits),
                      gap(6, "Vertical"), *sliders, stretch("Vertical"), buttons])
    root = Widget("QWidget", "root", [dyn("caption", 44), dyn("role", "dialogbody")], vbox(), [title, body])
    return document(root, MUSIC_SIZE)


# ---------------------------------------------------------------------------------------------

OUTPUTS = {
    "XML/DeviceXml/keyboarddevice.ui": keyboard_page,
    "XML/DeviceXml/mousedevice.ui": mouse_page,
    "XML/DeviceXml/mousepaddevice.ui": pad_page,
    "XML/DeviceXml/hs6533device.ui": headset_page,
    "XML/CustomControlXML/DeviceOption.ui": device_option,
    "XML/CustomControlXML/MpDevicePower.ui": device_power,
    "XML/CustomControlXML/DeviceProfile.ui": device_profile,
    "music.ui": music_window,
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()
    stale = []
    for rel, make in OUTPUTS.items():
        path = SKIN / rel
        text = make()
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        print("out of date (run scripts/gen/device_skins.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
