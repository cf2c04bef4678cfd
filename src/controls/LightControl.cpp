/*
 * Implements a light-effect panel over named child controls, looked up by name on each call. It
 * shows a LightEffect's mode, brightness, speed, colour, multi-colour, pattern and direction, and
 * enables or shows sub-layouts for the chosen mode as LightLayoutFor decides for m_kind. A missing
 * control is skipped silently, except in the audio methods, which log and fail when any control
 * they need is absent. Audio settings are kept in m_audio, so GetAudioLightInfo overwrites only
 * the fields its controls show and keeps the rest from the last SetAudioLightInfo.
 */
#include "controls/LightControl.h"

#include "ui/ColorPalette.h"
#include "ui/Controls.h"
#include "ui/Log.h"

#include <QHBoxLayout>

namespace zv::controls {

using namespace zv::ui;

namespace {

// Packs an opaque 0xAARRGGBB value with each channel masked to 8 bits: argb(255, 128, 0) is
// 0xFFFF8000, and out-of-range inputs wrap, so 256 gives 0 and -1 gives 255.
constexpr std::uint32_t argb(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(r & 255) << 16) | (std::uint32_t(g & 255) << 8) |
           std::uint32_t(b & 255);
}

// Any letter but R, G or B yields null, which find turns into no control, so colour text calls for
// it read an empty string or do nothing.
const char* fieldName(char c) {
    switch (c) {
    case 'R': return "deng_edit_R";
    case 'G': return "deng_edit_G";
    case 'B': return "deng_edit_B";
    default: return nullptr;
    }
}

} // namespace

// Returns the value together with the text to write back: " 42 " gives 42 and "42", "007" gives 7
// and "7", "300" gives 255 and "255". A number too big for qlonglong fails the parse and becomes 0
// like "abc" or "-5".
ColourField ParseColourField(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {0, QStringLiteral("0")};
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    // Not a number or negative: nothing sensible was typed, take 0 like an empty field.
    if (!ok || v < 0) return {0, QStringLiteral("0")};
    if (v > 255) return {255, QStringLiteral("255")};
    return {static_cast<int>(v), QString::number(v)};
}

CLightControlUI::CLightControlUI(QWidget* parent) : QWidget(parent) {}

// A null name returns null without a search; const_cast is needed because the lookup takes a
// non-const widget.
QWidget* CLightControlUI::find(const char* name) const {
    return name ? FindSubControlByName(const_cast<CLightControlUI*>(this), QString::fromLatin1(name))
                : nullptr;
}

void CLightControlUI::enable(const char* name, bool on) {
    if (QWidget* w = find(name)) SetEnabled(w, on);
}

void CLightControlUI::show(const char* name, bool on) {
    if (QWidget* w = find(name)) SetVisible(w, on);
}

// Rebuilds the list from scratch. Item i is visible only if visible has an entry at i and it is
// nonzero, so a visible vector shorter than names hides the trailing modes.
void CLightControlUI::SetModeList(const QStringList& names, const std::vector<int>& visible,
                                  int brightnessMax, int speedMax) {
    if (QWidget* list = find("light_combo_modeSelect")) {
        RemoveAllItems(list);
        SetItemHeight(list, 30);
        for (int i = 0; i < names.size(); ++i) {
            const int at = AddItem(list, names[i]);
            SetItemToolTip(list, at, names[i]);
            const bool shown =
                i < static_cast<int>(visible.size()) && visible[static_cast<std::size_t>(i)] != 0;
            SetItemVisible(list, at, shown);
        }
    }
    if (QWidget* s = find("deng_light_slider")) SetMaxValue(s, brightnessMax);
    if (QWidget* s = find("deng_speed_slider")) SetMaxValue(s, speedMax);
}

int CLightControlUI::ModeCount() const {
    QWidget* list = find("light_combo_modeSelect");
    return list ? GetCount(list) : 0;
}

// SelectMode already applies the layout once; the final ApplyModeLayout makes the enabled and
// shown states follow fx.selectItem after every value has been written.
void CLightControlUI::ShowLightEffect(const LightEffect& fx) {
    SelectMode(fx.selectItem);
    SetBrightness(fx.light);
    SetSpeed(fx.speed);
    SetColourText('R', QString::number(fx.red));
    SetColourText('G', QString::number(fx.green));
    SetColourText('B', QString::number(fx.blue));
    SelectPaletteColour(argb(fx.red, fx.green, fx.blue));
    SetMultiColour(fx.multiColor != 0);
    SelectZzccMode(fx.zzccLedMode);
    SetDirection(fx.fx);
    ApplyModeLayout(fx.selectItem);
}

// An out-of-range mode leaves the list's selection unchanged but still applies that mode's layout.
void CLightControlUI::SelectMode(int mode) {
    if (QWidget* list = find("light_combo_modeSelect"))
        if (mode >= 0 && mode < GetCount(list)) SelectItem(list, mode, false);
    ApplyModeLayout(mode);
}

// Every kind gets the common enables; the extra layouts, the colour tab and the direction labels
// are set only for kind 1. The same-mode control shows only when the layout allows it and several
// devices are in use.
void CLightControlUI::ApplyModeLayout(int mode) {
    const LightLayout l = LightLayoutFor(m_kind, mode);
    enable("lighteffect_layout", true);
    enable("deng_7color_check", l.multi);
    enable("deng_color_layout", l.colour);
    enable("colorpallet_layout", l.palette);
    enable("deng_light_layout", l.brightness);
    enable("deng_speed_layout", l.speed);
    enable("deng_fx_layout", l.fx);
    show("deng_same_mode", l.sameMode && m_several);
    if (m_kind != 1) return;
    enable("deng_rgb_layout", l.rgbLayout);
    enable("light_color_layout", l.colourLayout);
    show("deng_speed_layout", l.speedVisible);
    show("lightcustom_layout", l.customShown);
    show("light_combo_ZZCCmodeSelectLayout", l.zzccShown);
    show("light_combo_AudiomodeSelectLayout", l.audioShown);
    if (QWidget* tabs = find("light_color_tablayout")) SelectItem(tabs, l.colourTab, false);
    if (QWidget* w = find("deng_FXL_check")) SetText(w, l.dirKey1);
    if (QWidget* w = find("deng_FXR_check")) SetText(w, l.dirKey0);
}

void CLightControlUI::SetSeveralDevices(bool several) {
    m_several = several;
    // With nothing selected this passes -1 to LightLayoutFor.
    ApplyModeLayout(GetSelectedMode());
}

int CLightControlUI::GetSelectedMode() const {
    QWidget* list = find("light_combo_modeSelect");
    return list ? GetCurSel(list) : -1;
}

int CLightControlUI::GetBrightness() const {
    QWidget* s = find("deng_light_slider");
    return s ? GetValue(s) : 0;
}

int CLightControlUI::GetSpeed() const {
    QWidget* s = find("deng_speed_slider");
    return s ? GetValue(s) : 0;
}

void CLightControlUI::SetBrightness(int level) {
    if (QWidget* s = find("deng_light_slider")) SetValue(s, level, false);
}

void CLightControlUI::SetSpeed(int level) {
    if (QWidget* s = find("deng_speed_slider")) SetValue(s, level, false);
}

QString CLightControlUI::GetColourText(char component) const {
    QWidget* e = find(fieldName(component));
    return e ? GetText(e) : QString();
}

void CLightControlUI::SetColourText(char component, const QString& text) {
    if (QWidget* e = find(fieldName(component))) SetPlainText(e, text);
}

// Falls back to opaque black when the control is missing or is not a CColorPaletteUI.
std::uint32_t CLightControlUI::GetPaletteColour() const {
    auto* p = qobject_cast<CColorPaletteUI*>(find("deng_Color_Pallet"));
    return p ? p->GetSelectColor() : 0xFF000000u;
}

// The preview is updated even when the palette control is missing.
void CLightControlUI::SelectPaletteColour(std::uint32_t c) {
    if (auto* p = qobject_cast<CColorPaletteUI*>(find("deng_Color_Pallet"))) p->SetSelectColor(c, false);
    SetColourPreview(c);
}

// A missing preset button gives 0, not the opaque black the palette getters fall back to.
std::uint32_t CLightControlUI::GetPresetColour(int n) const {
    QWidget* b = FindSubControlByName(const_cast<CLightControlUI*>(this),
                                      IndexedName(QStringLiteral("color_option_"), n));
    return b ? GetBkColor(b) : 0;
}

void CLightControlUI::SetColourPreview(std::uint32_t c) {
    if (QWidget* b = find("deng_colordp_btn")) SetBkColor(b, c);
}

bool CLightControlUI::GetMultiColour() const {
    QWidget* c = find("deng_7color_check");
    return c && IsSelected(c);
}

void CLightControlUI::SetMultiColour(bool on) {
    if (QWidget* c = find("deng_7color_check")) SetSelected(c, on, false);
}

// Exactly one direction box ends up checked: flag 1 checks the left box, and every other value, 0
// included, checks the right.
void CLightControlUI::SetDirection(int flag) {
    if (QWidget* l = find("deng_FXL_check")) SetSelected(l, flag == 1, false);
    if (QWidget* r = find("deng_FXR_check")) SetSelected(r, flag != 1, false);
}

int CLightControlUI::GetCustomGroup() const {
    QWidget* c = find("light_combo_custommodeSelect");
    return c ? GetCurSel(c) : -1;
}

void CLightControlUI::SelectCustomGroup(int index) {
    if (QWidget* c = find("light_combo_custommodeSelect"))
        if (index >= 0 && index < GetCount(c)) SelectItem(c, index, false);
}

int CLightControlUI::GetZzccMode() const {
    QWidget* c = find("light_combo_ZZCCmodeSelect");
    return c ? GetCurSel(c) : -1;
}

void CLightControlUI::SelectZzccMode(int index) {
    if (QWidget* c = find("light_combo_ZZCCmodeSelect"))
        if (index >= 0 && index < GetCount(c)) SelectItem(c, index, false);
}

// All controls are checked before m_audio is stored, so a missing one leaves the panel and m_audio
// untouched. A nonzero colorTypeFlags shows the foreground colour and enables the seven-colour
// box; otherwise it shows the background colour and disables that box without changing its check.
// Audio mode 3 disables both colour layouts.
bool CLightControlUI::SetAudioLightInfo(const AudioLightEffect& a) {
    QWidget* mode = find("light_combo_audiomodeSelect");
    QWidget* r = find("deng_audioedit_R");
    QWidget* g = find("deng_audioedit_G");
    QWidget* b = find("deng_audioedit_B");
    QWidget* fg = find("audio_FgColor_check");
    QWidget* bk = find("audio_BkColor_check");
    QWidget* seven = find("deng_7audiocolor_check");
    auto* palette = qobject_cast<CColorPaletteUI*>(find("deng_audioColor_Pallet"));
    QWidget* preview = find("deng_audiocolordp_btn");
    QWidget* layout = find("light_audiocolor_layout");
    QWidget* pLayout = find("audiocolorpallet_layout");
    if (!mode || !r || !g || !b || !fg || !bk || !seven || !palette || !preview || !layout || !pLayout) {
        DebugWrite(zv::log::Channel::Ui, QStringLiteral(" SetAudioLightInfo control is NULL"));
        return false;
    }
    m_audio = a;
    if (a.audioMode < GetCount(mode)) SelectItem(mode, a.audioMode, false);
    int cr = a.bkColorR, cg = a.bkColorG, cb = a.bkColorB;
    if (a.colorTypeFlags) {
        cr = a.fgColorR, cg = a.fgColorG, cb = a.fgColorB;
        SetSelected(fg, true, false);
        SetSelected(bk, false, false);
        SetEnabled(seven, true);
        SetSelected(seven, a.sevenColorFlags != 0, false);
    } else {
        SetSelected(bk, true, false);
        SetSelected(fg, false, false);
        SetEnabled(seven, false);
    }
    SetPlainText(r, QString::number(cr));
    SetPlainText(g, QString::number(cg));
    SetPlainText(b, QString::number(cb));
    palette->SetSelectColor(argb(cr, cg, cb), false);
    SetBkColor(preview, argb(cr, cg, cb));
    SetEnabled(layout, a.audioMode != 3);
    SetEnabled(pLayout, a.audioMode != 3);
    return true;
}

std::optional<AudioLightEffect> CLightControlUI::GetAudioLightInfo(bool takeColour) {
    QWidget* mode = find("light_combo_audiomodeSelect");
    QWidget* seven = find("deng_7audiocolor_check");
    QWidget* bk = find("audio_BkColor_check");
    QWidget* fg = find("audio_FgColor_check");
    QWidget* preview = find("deng_audiocolordp_btn");
    if (!mode || !seven || !bk || !fg || !preview) {
        DebugWrite(zv::log::Channel::Ui, QStringLiteral("GetAudioLightInfo control is NULL"));
        return std::nullopt;
    }
    const int sel = GetCurSel(mode);
    // No selection (-1) is stored as mode 0.
    m_audio.audioMode = static_cast<std::uint8_t>(sel < 0 ? 0 : sel);
    m_audio.sevenColorFlags = IsSelected(seven) ? 1 : 0;
    // With the background box unchecked the flag becomes 1. With it checked, the flag is 1 only
    // when the foreground box is also checked and the stored flag was 0, so both boxes checked
    // with a stored 1 gives 0.
    if (!IsSelected(bk))
        m_audio.colorTypeFlags = 1;
    else
        m_audio.colorTypeFlags = (IsSelected(fg) && m_audio.colorTypeFlags == 0) ? 1 : 0;
    // Splits the preview's 0xAARRGGBB colour into channels: 0xFFFF8000 gives red 255, green 128
    // and blue 0. These go to the foreground or background fields, chosen by the flag just
    // computed.
    if (takeColour) {
        const std::uint32_t c = GetBkColor(preview);
        const auto r = static_cast<std::uint8_t>(c >> 16), g = static_cast<std::uint8_t>(c >> 8),
                   b = static_cast<std::uint8_t>(c);
        if (m_audio.colorTypeFlags)
            m_audio.fgColorR = r, m_audio.fgColorG = g, m_audio.fgColorB = b;
        else
            m_audio.bkColorR = r, m_audio.bkColorG = g, m_audio.bkColorB = b;
    }
    return m_audio;
}

// Logs the looked-up name on every call and returns 0 when no such option button exists.
std::uint32_t CLightControlUI::GetLightAudioColor(int n) const {
    const QString name = IndexedName(QStringLiteral("audiocolor_option_"), n);
    DebugWrite(zv::log::Channel::Ui, name + QStringLiteral(" GetLightAudioColor"));
    QWidget* b = FindSubControlByName(const_cast<CLightControlUI*>(this), name);
    if (!b) {
        DebugWrite(zv::log::Channel::Ui, QStringLiteral("GetLightAudioColor control is NULL"));
        return 0;
    }
    return GetBkColor(b);
}

std::uint32_t CLightControlUI::GetAudioPaletteColour() const {
    auto* p = qobject_cast<CColorPaletteUI*>(find("deng_audioColor_Pallet"));
    return p ? p->GetSelectColor() : 0xFF000000u;
}

QString CLightControlUI::GetAudioColourText(int index) const {
    static const char* const names[] = {"deng_audioedit_R", "deng_audioedit_G", "deng_audioedit_B"};
    // Indexes 0, 1 and 2 are the R, G and B fields; any other index returns an empty string
    // without a lookup.
    if (index < 0 || index > 2) return {};
    QWidget* e = find(names[index]);
    return e ? GetText(e) : QString();
}

} // namespace zv::controls
