#!/usr/bin/env python3
"""Draws the images of the device pages: the device drawings under the key and LED buttons, the
device tab icons (seven device types, four states each), the power panel's icons and the gun
pictures of the recoil panel.

The SVG sources are written to scripts/gen/art/ and rendered to PNG under skin/ at twice their
size in skin units, so they stay sharp at 150 % and 200 %. Rendering uses Qt's SVG module through
scripts/gen/svg2png.cpp, compiled on the fly:

    scripts/gen/device_images.py
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import device_skins as skins  # noqa: E402  the panel sizes the drawings must match

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERE = pathlib.Path(__file__).resolve().parent
ART = HERE / "art"
SKIN = ROOT / "skin"
SCALE = 2

# The palette of the dark skin (style.qss).
BG = "#0E1016"
PANEL = "#151922"
BODY = "#1A1E27"
BODY_DARK = "#12151C"
LINE = "#2A303C"
LINE_LIGHT = "#3A4150"
MUTED = "#8C95A8"
TEXT = "#E7EAF0"
ACCENT = "#00A0FF"
ACCENT_SOFT = "#7CCBFF"
GREEN = "#3DDC84"
AMBER = "#FFB020"


def svg(w, h, body, defs="", view=None):
    vw, vh = view or (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {vw} {vh}">'
            f"<defs>{defs}</defs>{body}</svg>\n")


# ---------------------------------------------------------------------------------------------
# Device drawings (sizes equal the select panels of scripts/gen/device_skins.py).


def keyboard_drawing(w, h):
    defs = f"""
      <linearGradient id="case" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#1C2029"/><stop offset="1" stop-color="{BODY_DARK}"/></linearGradient>
      <linearGradient id="glow" x1="0" y1="0" x2="1" y2="0">
        <stop offset="0" stop-color="{ACCENT}" stop-opacity="0"/>
        <stop offset="0.5" stop-color="{ACCENT}" stop-opacity="0.7"/>
        <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></linearGradient>"""
    body = f"""
      <rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="16" fill="url(#case)" stroke="{LINE}" stroke-width="1.5"/>
      <rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="10" fill="#0C0E13" stroke="#1F2430"/>
      <rect x="60" y="{h - 3}" width="{w - 120}" height="2" fill="url(#glow)"/>"""
    return svg(w, h, body, defs)


def mouse_drawing(w, h):
    outline = ("M150,18 C200,18 236,40 240,100 C246,170 250,230 244,300 C238,360 200,388 150,388 "
               "C100,388 62,360 56,300 C50,230 54,170 60,100 C64,40 100,18 150,18 Z")
    defs = f"""
      <linearGradient id="shell" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#20252F"/><stop offset="0.6" stop-color="{BODY}"/>
        <stop offset="1" stop-color="{BODY_DARK}"/></linearGradient>
      <radialGradient id="halo" cx="0.5" cy="0.55" r="0.55">
        <stop offset="0" stop-color="{ACCENT}" stop-opacity="0.10"/>
        <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>
"""
    body = f"""
      <path d="M58,112 C44,120 40,140 40,190 C40,240 44,262 56,276" fill="none" stroke="#0B0D12" stroke-width="14"
            stroke-linecap="round"/>
      <path d="{outline}" fill="url(#shell)" stroke="{LINE_LIGHT}" stroke-width="2"/>
      <path d="M58,148 Q150,172 242,148" fill="none" stroke="#0B0D12" stroke-width="3"/>
      <line x1="150" y1="20" x2="150" y2="160" stroke="#0B0D12" stroke-width="3"/>
      <rect x="137" y="44" width="26" height="50" rx="12" fill="#0B0D12" stroke="{LINE}"/>
      <rect x="143" y="52" width="14" height="34" rx="7" fill="#262C38"/>
      <line x1="74" y1="158" x2="74" y2="340" stroke="#0B0D12" stroke-width="10" stroke-linecap="round"/>
      <line x1="226" y1="158" x2="226" y2="340" stroke="#0B0D12" stroke-width="10" stroke-linecap="round"/>
      <rect x="116" y="349" width="68" height="16" rx="8" fill="#0B0D12"/>
      <circle cx="150" cy="264" r="30" fill="#10131A" stroke="{LINE}"/>"""
    return svg(w, h, body, defs, skins.MOUSE_DESIGN)


def weave(x, y, w, h, step):
    """Faint diagonal threads inside a rectangle (lines cut to it, as the renderer clips nothing)."""
    lines = []
    for k in range(step, w + h, step):
        # the line x + y' = k in local coordinates, from its entry to its exit of the rectangle
        x0, y0 = (k, 0) if k <= w else (w, k - w)
        x1, y1 = (0, k) if k <= h else (k - h, h)
        lines.append(f'<line x1="{x + x0}" y1="{y + y0}" x2="{x + x1}" y2="{y + y1}"/>')
    return f'<g stroke="#FFFFFF" stroke-opacity="0.025" stroke-width="1">{"".join(lines)}</g>'


def mousepad_drawing(w, h):
    defs = f"""
      <linearGradient id="cloth" x1="0" y1="0" x2="1" y2="1">
        <stop offset="0" stop-color="#161A22"/><stop offset="1" stop-color="#11141A"/></linearGradient>
      <radialGradient id="coil" cx="0.5" cy="0.5" r="0.5">
        <stop offset="0" stop-color="{ACCENT}" stop-opacity="0.16"/>
        <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>"""
    # the charging coil on the right of the cloth, sized to the cloth's height
    k = (h - 74) / 176
    cx, cy = w - 150, round(40 + (h - 74) / 2)
    r1, r2, r3 = round(74 * k), round(56 * k), round(40 * k)
    pw, ph = round(28 * k), round(48 * k)
    body = f"""
      <rect x="4" y="14" width="{w - 8}" height="{h - 18}" rx="20" fill="#0B0D12" stroke="{LINE}" stroke-width="1.5"/>
      <rect x="34" y="40" width="{w - 68}" height="{h - 74}" rx="10" fill="url(#cloth)" stroke="#1F2430"/>
      {weave(34, 40, w - 68, h - 74, 9)}
      <rect x="{w // 2 - 70}" y="2" width="140" height="38" rx="12" fill="{BODY}" stroke="{LINE_LIGHT}"/>
      <rect x="{w // 2 - 44}" y="12" width="88" height="18" rx="9" fill="#0B0D12"/>
      <path d="M58,{h - 66} h16 l-15,15 h16" fill="none" stroke="#2A303C" stroke-width="3" stroke-linejoin="round"
            stroke-linecap="round"/>
      <circle cx="{cx}" cy="{cy}" r="{r1}" fill="url(#coil)"/>
      <circle cx="{cx}" cy="{cy}" r="{r2}" fill="none" stroke="{LINE_LIGHT}" stroke-width="1.5" stroke-dasharray="6 6"/>
      <circle cx="{cx}" cy="{cy}" r="{r3}" fill="none" stroke="{LINE}" stroke-width="1.5"/>
      <rect x="{cx - pw // 2}" y="{cy - ph // 2}" width="{pw}" height="{ph}" rx="5" fill="none" stroke="{MUTED}"
            stroke-width="2"/>
      <path d="M{cx + 1},{cy - 7} l-5,8 h6 l-4,8" fill="none" stroke="{ACCENT}" stroke-width="2.2"
            stroke-linejoin="round" stroke-linecap="round"/>"""
    return svg(w, h, body, defs)


def headset_drawing(w, h):
    defs = f"""
      <linearGradient id="cup" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#20252F"/><stop offset="1" stop-color="{BODY_DARK}"/></linearGradient>
      <radialGradient id="halo" cx="0.5" cy="0.6" r="0.6">
        <stop offset="0" stop-color="{ACCENT}" stop-opacity="0.10"/>
        <stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>"""
    body = f"""
      <path d="M70,160 C66,30 274,30 270,160" fill="none" stroke="{BODY}" stroke-width="20" stroke-linecap="round"/>
      <path d="M70,160 C66,30 274,30 270,160" fill="none" stroke="{LINE_LIGHT}" stroke-width="2"/>
      <path d="M96,120 C110,70 230,70 244,120" fill="none" stroke="#0B0D12" stroke-width="10" stroke-linecap="round"/>
      <rect x="58" y="138" width="24" height="30" rx="6" fill="{BODY}" stroke="{LINE}"/>
      <rect x="258" y="138" width="24" height="30" rx="6" fill="{BODY}" stroke="{LINE}"/>
      <ellipse cx="90" cy="232" rx="74" ry="86" fill="url(#cup)" stroke="{LINE_LIGHT}" stroke-width="2"/>
      <ellipse cx="250" cy="232" rx="74" ry="86" fill="url(#cup)" stroke="{LINE_LIGHT}" stroke-width="2"/>
      <circle cx="90" cy="232" r="56" fill="none" stroke="#0B0D12" stroke-width="24"/>
      <circle cx="90" cy="232" r="36" fill="#10131A" stroke="{LINE}"/>
      <circle cx="250" cy="232" r="56" fill="none" stroke="#0B0D12" stroke-width="24"/>
      <circle cx="250" cy="232" r="36" fill="#10131A" stroke="{LINE}"/>
      <path d="M238,221 h24 l-22,22 h24" fill="none" stroke="{MUTED}" stroke-width="4" stroke-linejoin="round"
            stroke-linecap="round"/>
      <path d="M38,290 C34,326 80,334 128,326" fill="none" stroke="{BODY}" stroke-width="8" stroke-linecap="round"/>
      <path d="M38,290 C34,326 80,334 128,326" fill="none" stroke="{LINE_LIGHT}" stroke-width="1.5"/>
      <rect x="124" y="318" width="22" height="16" rx="8" fill="#0B0D12" stroke="{LINE_LIGHT}"/>"""
    return svg(w, h, body, defs)


DRAWINGS = {
    "device/keyboard": (keyboard_drawing, skins.kb_size()),
    "device/mouse": (mouse_drawing, skins.MOUSE_SIZE),
    "device/mousepad": (mousepad_drawing, skins.PAD_SIZE),
    "device/headset": (headset_drawing, skins.HS_SIZE),
}

# ---------------------------------------------------------------------------------------------
# Device tab icons: 44 x 44, a glyph of the device on a tile; four states.


def glyph(kind, stroke):
    s = f'fill="none" stroke="{stroke}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"'
    if kind == "kb":
        keys = "".join(f'<line x1="{x}" y1="{y}" x2="{x + 2}" y2="{y}"/>' for y in (19, 23) for x in range(12, 32, 5))
        return (f'<g {s}><rect x="8" y="13" width="28" height="18" rx="3"/>{keys}'
                f'<line x1="15" y1="27" x2="29" y2="27"/></g>')
    if kind == "ms":
        return (f'<g {s}><rect x="14" y="8" width="16" height="28" rx="8"/>'
                f'<line x1="22" y1="8" x2="22" y2="18"/><line x1="14" y1="18" x2="30" y2="18"/></g>')
    if kind == "hard_mp":
        # a flat pad seen at a slant with its thickness at the front edge, a mouse resting on it
        # and the cable leaving at the back
        return (f'<g {s}><path d="M11,12 h26 l-5,16 h-26 z"/><path d="M6,28 v3 h26 l5,-16 v-3"/>'
                f'<path d="M17,12 c0,-3 -3,-4 -6,-4"/>'
                f'<g transform="rotate(17 24 20)"><rect x="20" y="14" width="8" height="12" rx="4"/>'
                f'<line x1="24" y1="14" x2="24" y2="18.5"/></g></g>')
    if kind == "soft_mp":
        return (f'<g {s}><path d="M12,14 h26 l-6,16 h-26 z"/>'
                f'<path d="M32,30 c3,0 5,-2 4,-5"/><line x1="13" y1="20" x2="31" y2="20" stroke-opacity="0.5"/>'
                f'<line x1="11" y1="25" x2="29" y2="25" stroke-opacity="0.5"/></g>')
    if kind == "hd":
        return (f'<g {s}><path d="M10,26 v-4 a12,12 0 0 1 24,0 v4"/>'
                f'<rect x="8" y="24" width="7" height="11" rx="3"/><rect x="29" y="24" width="7" height="11" rx="3"/></g>')
    if kind == "hub":
        return (f'<g {s}><rect x="8" y="16" width="28" height="14" rx="4"/>'
                f'<line x1="14" y1="23" x2="17" y2="23"/><line x1="21" y1="23" x2="24" y2="23"/>'
                f'<line x1="28" y1="23" x2="31" y2="23"/><line x1="22" y1="16" x2="22" y2="9"/></g>')
    # unknown
    return (f'<g {s}><rect x="10" y="9" width="24" height="26" rx="5"/>'
            f'<path d="M18,18 a4,4 0 1 1 6,3.5 c-1.5,1 -2,2 -2,3.5"/><line x1="22" y1="29" x2="22" y2="29.5"/></g>')


def device_icon(kind, selected, synchro):
    tile_fill = "#00A0FF" if selected else PANEL
    tile_opacity = "0.16" if selected else "1"
    border = ACCENT if selected else "#232935"
    stroke = "#FFFFFF" if selected else MUTED
    body = (f'<rect x="1" y="1" width="42" height="42" rx="10" fill="{tile_fill}" fill-opacity="{tile_opacity}" '
            f'stroke="{border}" stroke-width="1.5"/>' + glyph(kind, stroke))
    if synchro:
        badge = ACCENT if selected else MUTED
        body += (f'<circle cx="36" cy="36" r="7" fill="{BG}" stroke="{badge}" stroke-width="1.5"/>'
                 f'<path d="M33,35 a3.2,3.2 0 0 1 5.5,-1.8 M39,37 a3.2,3.2 0 0 1 -5.5,1.8" fill="none" '
                 f'stroke="{badge}" stroke-width="1.4" stroke-linecap="round"/>'
                 f'<path d="M38.7,31.6 v2 h-2" fill="none" stroke="{badge}" stroke-width="1.4"/>'
                 f'<path d="M33.3,40.4 v-2 h2" fill="none" stroke="{badge}" stroke-width="1.4"/>')
    return svg(44, 44, body)


ICON_KINDS = ["kb", "ms", "hard_mp", "soft_mp", "hd", "hub", "unknow"]
ICON_STATES = {
    "normal": (False, False),
    "selected": (True, False),
    "synchro_normal": (False, True),
    "synchro_selected": (True, True),
}

# ---------------------------------------------------------------------------------------------
# Power panel icons: 22 x 22.


def phone(body_extra="", stroke=MUTED, dashed=False):
    dash = ' stroke-dasharray="2.5 2"' if dashed else ""
    return (f'<rect x="6.5" y="2.5" width="9" height="17" rx="2.2" fill="none" stroke="{stroke}" '
            f'stroke-width="1.5"{dash}/>' + body_extra)


def power_icons():
    bolt = '<path d="M12.5,2.5 l-6,9.5 h5 l-2,7.5 l6.5,-10 h-5 z" fill="{c}" stroke="{c}" stroke-width="0.8" stroke-linejoin="round"/>'
    plug = (f'<g fill="none" stroke="{GREEN}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round">'
            f'<line x1="8.5" y1="3" x2="8.5" y2="7"/><line x1="13.5" y1="3" x2="13.5" y2="7"/>'
            f'<path d="M6,7 h10 v3 a5,5 0 0 1 -10,0 z"/><line x1="11" y1="15" x2="11" y2="19.5"/></g>')
    battery = (f'<g fill="none" stroke="{MUTED}" stroke-width="1.5"><rect x="2.5" y="6.5" width="15" height="9" rx="2"/>'
               f'<line x1="19.5" y1="9.5" x2="19.5" y2="12.5" stroke-width="2" stroke-linecap="round"/></g>'
               f'<rect x="4.5" y="8.5" width="7" height="5" rx="1" fill="{MUTED}"/>')
    waves = ('<g fill="none" stroke="{c}" stroke-width="1.5" stroke-linecap="round">'
             '<path d="M3.5,8 a10,10 0 0 1 15,0"/><path d="M6.5,11 a6,6 0 0 1 9,0"/></g>'
             '<circle cx="11" cy="14.5" r="1.8" fill="{c}"/>')
    return {
        "power/powered": svg(22, 22, plug),
        "power/powering": svg(22, 22, bolt.format(c=AMBER)),
        "power/wuxian_powering": svg(22, 22, '<g transform="translate(-2,1) scale(0.8)">' + bolt.format(c=AMBER)
                                     + '</g>' + '<g transform="translate(7,-2) scale(0.6)">'
                                     + waves.format(c=ACCENT) + '</g>'),
        "power/power": svg(22, 22, battery),
        "power/wuxian_logo": svg(22, 22, '<g transform="translate(0,2)">' + waves.format(c=ACCENT) + '</g>'),
        "power/Phone_type_iphone": svg(22, 22, phone(f'<rect x="9.5" y="4" width="3" height="1.3" rx="0.6" fill="{GREEN}"/>'
                                                     f'<circle cx="11" cy="16.5" r="1" fill="{GREEN}"/>', GREEN)),
        "power/Phone_type_samsung": svg(22, 22, phone(f'<circle cx="11" cy="4.8" r="0.9" fill="{GREEN}"/>'
                                                      f'<line x1="8.5" y1="17" x2="13.5" y2="17" stroke="{GREEN}" '
                                                      f'stroke-width="1.2" stroke-linecap="round"/>', GREEN)),
        "power/Phone_type_other": svg(22, 22, phone(f'<line x1="9.5" y1="17" x2="12.5" y2="17" stroke="{GREEN}" '
                                                    f'stroke-width="1.4" stroke-linecap="round"/>', GREEN)),
        "power/Phone_type_no_device": svg(22, 22, phone("", "#4A5263", dashed=True)),
    }


# ---------------------------------------------------------------------------------------------
# Gun pictures of the recoil panel (the size of its image switch): side views, muzzle to the right,
# over a faint grid with the climb of a burst drawn from the muzzle.


def gun_frame(w, h, parts, trail):
    grid = "".join(f'<line x1="{x}" y1="0" x2="{x}" y2="{h}"/>' for x in range(12, w, 24))
    grid += "".join(f'<line x1="0" y1="{y}" x2="{w}" y2="{y}"/>' for y in range(10, h, 24))
    defs = f"""
      <linearGradient id="metal" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#3A4150"/><stop offset="1" stop-color="#232833"/></linearGradient>"""
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="{1.4 + 0.12 * i:.2f}" fill="{ACCENT}" fill-opacity="{0.25 + 0.06 * i:.2f}"/>'
                   for i, (x, y) in enumerate(trail))
    path = "M" + " L".join(f"{x},{y}" for x, y in trail)
    body = (f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="10" fill="{BODY_DARK}" stroke="{LINE}"/>'
            f'<g stroke="#171B23" stroke-width="1">{grid}</g>'
            f'<path d="{path}" fill="none" stroke="{ACCENT}" stroke-opacity="0.35" stroke-width="1.2" stroke-dasharray="3 3"/>'
            f'{dots}'
            f'<g fill="url(#metal)" stroke="{LINE_LIGHT}" stroke-width="1.2" stroke-linejoin="round">{parts}</g>')
    return svg(w, h, body, defs)


def accent(x, y, w, h=2):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1" fill="{ACCENT}" stroke="none"/>'


def gun_images(w, h):
    rifle = ('<path d="M14,64 L60,58 L62,84 L24,98 L14,98 Z"/>'
             '<rect x="58" y="54" width="84" height="24" rx="3"/>'
             '<rect x="80" y="46" width="52" height="8" rx="2"/>'
             '<path d="M78,76 L92,76 L86,104 L72,102 Z"/>'
             '<path d="M104,76 L122,76 L130,110 L112,113 Z"/>'
             '<rect x="142" y="57" width="46" height="17" rx="3"/>'
             '<rect x="188" y="62" width="28" height="6" rx="1"/>' + accent(62, 64, 74))
    smg = ('<path d="M28,62 L62,60 L62,66 L34,68 L34,82 L28,82 Z"/>'
           '<rect x="60" y="52" width="92" height="26" rx="4"/>'
           '<rect x="150" y="58" width="26" height="12" rx="2"/>'
           '<rect x="176" y="61" width="18" height="6" rx="1"/>'
           '<path d="M96,78 L110,78 L110,124 L96,124 Z"/>'
           '<path d="M124,78 L138,78 L134,102 L122,102 Z"/>'
           '<rect x="86" y="44" width="40" height="8" rx="2"/>' + accent(66, 62, 80))
    lmg = ('<path d="M8,62 L50,56 L52,86 L20,96 L8,96 Z"/>'
           '<rect x="48" y="50" width="96" height="30" rx="3"/>'
           '<path d="M82,50 Q96,34 110,50" fill="none" stroke-width="4"/>'
           '<rect x="90" y="80" width="40" height="28" rx="3"/>'
           '<path d="M62,80 L76,80 L70,104 L58,102 Z"/>'
           '<rect x="144" y="58" width="40" height="14" rx="3"/>'
           '<rect x="184" y="62" width="36" height="6" rx="1"/>'
           '<path d="M170,72 L158,110 M174,72 L186,110" fill="none" stroke-width="3" stroke-linecap="round"/>'
           + accent(54, 60, 86))
    marksman = ('<path d="M10,66 L66,60 L68,80 L40,84 L24,100 L10,100 Z"/>'
                '<rect x="64" y="58" width="72" height="20" rx="3"/>'
                '<rect x="76" y="38" width="56" height="12" rx="6"/>'
                '<rect x="70" y="40" width="10" height="8" rx="3"/><rect x="128" y="40" width="10" height="8" rx="3"/>'
                '<rect x="96" y="50" width="14" height="8" rx="1"/>'
                '<path d="M80,78 L94,78 L88,104 L76,102 Z"/>'
                '<rect x="108" y="78" width="16" height="20" rx="2"/>'
                '<rect x="136" y="62" width="40" height="12" rx="3"/>'
                '<rect x="176" y="65" width="44" height="5" rx="1"/>' + accent(68, 66, 64))

    def trail(x0, y0, steps):
        pts, x, y = [], x0, y0
        for dx, dy in steps:
            x, y = x + dx, y + dy
            pts.append((x, y))
        return pts

    return {
        "shoot/gun_0": gun_frame(w, h, rifle, trail(214, 58, [(0, -6), (-1, -6), (-1, -5), (1, -4), (2, -4), (2, -3),
                                                              (1, -3), (-1, -2), (-2, -2)])),
        "shoot/gun_1": gun_frame(w, h, smg, trail(192, 58, [(0, -4), (1, -3), (-1, -3), (-1, -3), (1, -3), (1, -3),
                                                            (-1, -3), (-1, -3)])),
        "shoot/gun_2": gun_frame(w, h, lmg, trail(218, 58, [(0, -8), (0, -6), (-1, -5), (-2, -4), (-2, -3), (0, -3),
                                                            (2, -3), (2, -3)])),
        "shoot/gun_3": gun_frame(w, h, marksman, trail(218, 60, [(0, -10), (0, -10), (1, -10), (0, -10)])),
    }


# ---------------------------------------------------------------------------------------------


def svg2png_tool(workdir):
    tool = pathlib.Path(workdir) / "svg2png"
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Svg", "Qt6Gui"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["g++", "-std=c++20", "-fPIC", "-O1", str(HERE / "svg2png.cpp"), "-o", str(tool), *flags],
                   check=True)
    return tool


def main():
    images = {}
    for name, (draw, (w, h)) in DRAWINGS.items():
        images[name] = (draw(w, h), (w, h))
    for kind in ICON_KINDS:
        for state, (selected, synchro) in ICON_STATES.items():
            images[f"common/device_ico/{kind}_device_{state}"] = (device_icon(kind, selected, synchro), (44, 44))
    for name, text in power_icons().items():
        images[name] = (text, (22, 22))
    for name, text in gun_images(*skins.SHOOT_IMAGE).items():
        images[name] = (text, skins.SHOOT_IMAGE)

    with tempfile.TemporaryDirectory() as work:
        tool = svg2png_tool(work)
        env = dict(os.environ, XDG_RUNTIME_DIR=work)
        for name, (text, (w, h)) in images.items():
            src = ART / f"{name}.svg"
            src.parent.mkdir(parents=True, exist_ok=True)
            src.write_text(text, encoding="utf-8")
            out = SKIN / f"{name}.png"
            out.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run([str(tool), str(src), str(out), str(w * SCALE), str(h * SCALE)], check=True, env=env)
    print(f"wrote {len(images)} images")
    return 0


if __name__ == "__main__":
    if not shutil.which("g++") or not shutil.which("pkg-config"):
        sys.exit("needs g++ and pkg-config with Qt 6 (Svg, Gui)")
    sys.exit(main())
