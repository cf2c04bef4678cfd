/*
 * Connects the lighting panels of the main window's device pages to their devices. Panel events
 * arrive through routes added in addRoutes. Each handler finds the device by walking up the
 * sender's parents, reads its current effect, changes fields, and writes the result back through
 * storeEffect. The same-mode action puts a packed common effect in m_sync and sets each joining
 * device's sync flag. A worker thread reads m_sync and m_pages and writes animated colours into
 * the LED state of each flagged device. Game events switch the selected device's mode until a
 * single-shot timer runs out and endGameEvent restores the remembered mode.
 */
#include "app/LightHandlers.h"

#include "app/DeviceManager.h"
#include "app/MainWnd.h"
#include "app/Notices.h"
#include "app/ThreadSlots.h"
#include "common/DebugLog.h"
#include "controls/LightControl.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/LightDocuments.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "ui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>

namespace zv::app {

using zv::controls::CLightControlUI;
using zv::devices::CZentroviUSBDevice;
using zv::lighting::SyncEffect;

namespace {

// The default game-event length; SetGameEventDuration changes it.
constexpr int kGameEventMs = 5000;

// Packs the eight bytes little-endian into one word so the UI thread and the sync thread share the
// effect through a single atomic. For example, red 0x12 (byte 5) becomes 0x12 << 40; unpack reads
// the bytes back in the same order.
std::uint64_t pack(const SyncEffect& e) {
    const std::uint8_t b[8] = {e.commonType, e.brightness, e.speed, e.fx,
                               e.multiColor, e.red,        e.green, e.blue};
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{b[i]} << (8 * i);
    return v;
}

SyncEffect unpack(std::uint64_t v) {
    auto at = [v](int i) { return static_cast<std::uint8_t>(v >> (8 * i)); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

// Builds the effect from the first kSize bytes of the device's light settings. Every handler
// starts from this, so fields it does not touch keep the device's values.
LightEffect effectOf(const CZentroviUSBDevice* d) {
    std::array<std::uint8_t, LightEffect::kSize> b{};
    const auto& bytes = d->LightSettingsBytes();
    for (int i = 0; i < LightEffect::kSize; ++i)
        b[static_cast<std::size_t>(i)] = bytes[static_cast<std::size_t>(i)];
    return LightEffect::fromBytes(b);
}

// The device keeps the colour being edited; the panel keeps the whole record.
void storeAudio(CZentroviUSBDevice* d, const AudioLightEffect& a) {
    // Nothing is sent before the device's settings are read.
    if (!d->SettingsKnown()) return;
    // When colorTypeFlags is set, the foreground colour is sent; otherwise the background colour
    // is.
    if (a.colorTypeFlags)
        d->SetAudioLightColour(a.fgColorR, a.fgColorG, a.fgColorB);
    else
        d->SetAudioLightColour(a.bkColorR, a.bkColorG, a.bkColorB);
    d->SaveProfile();
    d->ApplyLightSettings();
    NoticeWritten(*d);
}

void clearSync(CZentroviUSBDevice* d) {
    // exchange reads and clears the flag in one step, so only a device that was synchronised gets
    // woken; syncLoop stops writing to it once the flag is 0.
    if (d->Channel().syncFlag.exchange(0)) d->WakeLightEffects();
}

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::App, text);
}

} // namespace

LightEffect GameEventEffect(LightEffect fx, int variant, int mode) {
    // Only variant 0 records the mode to return to: selectItem, or 1 when selectItem is 0 or above
    // 20. For example, selectItem 7 with mode 3 gives oldLedmode 7 and selectItem 3, while
    // selectItem 25 gives oldLedmode 1. Variants 1 and 2 keep the oldLedmode the effect already
    // had.
    if (variant == 0) fx.oldLedmode = (fx.selectItem == 0 || fx.selectItem > 20) ? 1 : fx.selectItem;
    fx.selectItem = static_cast<std::uint8_t>(mode);
    return fx;
}

LightEffect GameEventEndEffect(LightEffect fx) {
    // Every other field stays as the device currently has it.
    fx.selectItem = fx.oldLedmode;
    return fx;
}

LightHandlers::LightHandlers(CMainWnd& wnd) : QObject(&wnd), m_wnd(wnd) {
    setObjectName(QStringLiteral("LightHandlers"));
    // Single-shot, so each run ends once; a restart begins a fresh interval.
    m_gameTimer.setSingleShot(true);
    m_gameTimer.setInterval(kGameEventMs);
    connect(&m_gameTimer, &QTimer::timeout, this, &LightHandlers::endGameEvent);
    addRoutes();
    // Routes are added at once. The first onTabsChanged, the sync thread in kSyncLightingSlot and
    // the visibleTabsChanged connection wait for windowInitialised.
    connect(&wnd, &CMainWnd::windowInitialised, this, [this] {
        onTabsChanged();
        m_wnd.Threads().start(ThreadSlots::kSyncLightingSlot, [this](StopEvent& stop) { syncLoop(stop); });
        if (DeviceManager* d = devices())
            connect(d, &DeviceManager::visibleTabsChanged, this, &LightHandlers::onTabsChanged);
    });
}

DeviceManager* LightHandlers::devices() const {
    // Looked up among the window's children on every call; nullptr when there is none.
    return m_wnd.findChild<DeviceManager*>();
}

int LightHandlers::KindNumber(int kindIndex) {
    static constexpr int numbers[] = {2, 1, 3, 7};
    return kindIndex >= 0 && kindIndex < 4 ? numbers[kindIndex] : 0;
}

CLightControlUI* LightHandlers::PanelOf(CZentroviUSBDevice* device) {
    if (!device) return nullptr;
    // The panel already attached to the device is preferred. Otherwise the device's children are
    // searched, and PreparePanel then attaches the panel found there.
    if (auto* p = qobject_cast<CLightControlUI*>(device->LightPanel())) return p;
    return device->findChild<CLightControlUI*>();
}

// Attaches the panel, sets its kind number and fills its mode list from the device's default light
// document, with a 1 or 0 visibility flag per mode. It then shows the device's current effect. A
// keyboard panel also re-applies its kept audio record.
void LightHandlers::PreparePanel(CZentroviUSBDevice* device) {
    CLightControlUI* panel = PanelOf(device);
    if (!panel) return;
    device->SetLightPanel(panel);
    panel->SetPanelKind(KindNumber(device->KindIndex()));
    const zv::profiles::LightNameLists lists =
        zv::profiles::LoadLightNameLists(device->DefaultLightDocument(), device->GetDataIndex());
    if (lists.modes.empty()) debugOut("default_light.json 无灯效列表");
    QStringList names;
    std::vector<int> visible;
    for (const auto& m : lists.modes) {
        names << QString::fromStdString(m.name);
        visible.push_back(m.visible ? 1 : 0);
    }
    panel->SetModeList(names, visible, 4, 4);
    panel->ShowLightEffect(effectOf(device));
    if (panel->PanelKind() == zv::lighting::kKindKeyboard)
        panel->SetAudioLightInfo(panel->KeptAudioLightInfo());
}

// Prepares any panel not yet attached and re-shows the effect of devices whose command channel is
// open. It tells every panel whether more than one tab is visible. Each slot is then published,
// nullptr included, with release order for syncLoop's acquire loads.
void LightHandlers::onTabsChanged() {
    DeviceManager* d = devices();
    if (!d) return;
    static constexpr int order[] = {0, 1, 2, 3}; // mice, keyboards, mouse pads, headsets
    const bool several = d->VisibleTabs() > 1;
    for (int i : order) {
        CZentroviUSBDevice* dev = d->Device(i);
        if (dev && !dev->LightPanel()) PreparePanel(dev);
        // A device that just came has loaded its effect by now: show it.
        if (CLightControlUI* p = PanelOf(dev); p && dev->CommandChannelOpen())
            p->ShowLightEffect(effectOf(dev));
        if (CLightControlUI* p = PanelOf(dev)) p->SetSeveralDevices(several);
        m_pages[static_cast<std::size_t>(i)].store(dev, std::memory_order_release);
    }
}

CZentroviUSBDevice* LightHandlers::deviceOf(QWidget* control) const {
    // The nearest device page among the sender's ancestors owns the control; nullptr when the
    // control is outside every page.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* d = qobject_cast<CZentroviUSBDevice*>(w)) return d;
    return nullptr;
}

CZentroviUSBDevice* LightHandlers::selectedDevice() const {
    DeviceManager* d = devices();
    QWidget* tab = m_wnd.SelectedDeviceTab();
    if (!d || !tab) return nullptr;
    // Compares the window's selected tab with the four tab items; the device in the matching slot
    // is returned.
    for (int i = 0; i < 4; ++i)
        if (d->TabItem(i) == tab) return d->Device(i);
    return nullptr;
}

// Splits the effect bytes into four little-endian words, bytes 4w to 4w+3 for word w. It stops at
// kSize, so a short last word is zero-padded. It then saves the profile, applies the settings and
// writes profile settings with the window's screen size.
void LightHandlers::storeEffect(CZentroviUSBDevice* d, const LightEffect& fx) {
    if (!d->SettingsKnown()) return;
    const auto b = fx.toBytes();
    auto word = [&b](int w) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4 && w * 4 + i < LightEffect::kSize; ++i)
            v |= std::uint32_t{b[static_cast<std::size_t>(w * 4 + i)]} << (8 * i);
        return v;
    };
    d->SetLightSettings(word(0), word(1), word(2), word(3));
    d->SaveProfile();
    d->ApplyLightSettings();
    const QSize s = m_wnd.ScreenSize();
    d->WriteProfileSettings(0, 0, 1, s.width(), s.height());
}

// The common path for panel edits: read, change, optionally end synchronisation, store, and post
// the written notice. `clear` false lets the device keep a running synchronisation.
template <class F> void LightHandlers::apply(QWidget* sender, bool clear, F change) {
    CZentroviUSBDevice* d = deviceOf(sender);
    // Before the device's settings are read the rest of the effect is not known.
    if (!d || !d->SettingsKnown()) return;
    LightEffect fx = effectOf(d);
    change(fx);
    if (clear) clearSync(d);
    storeEffect(d, fx);
    NoticeWritten(*d);
}

void LightHandlers::applyColour(QWidget* sender, std::uint32_t c, bool fromPalette) {
    CZentroviUSBDevice* d = deviceOf(sender);
    CLightControlUI* p = PanelOf(d);
    if (!d || !p) return;
    // `c` is 0xRRGGBB, and any higher bits are ignored. For example, 0x00FF8000 gives r 255, g
    // 128, b 0. A single colour always turns the multicolour flag off.
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    apply(sender, true, [&](LightEffect& fx) {
        fx.red = static_cast<std::uint8_t>(r), fx.green = static_cast<std::uint8_t>(g);
        fx.blue = static_cast<std::uint8_t>(b), fx.multiColor = 0;
    });
    p->SetColourText('R', QString::number(r));
    p->SetColourText('G', QString::number(g));
    p->SetColourText('B', QString::number(b));
    p->SetMultiColour(false);
    // A palette pick updates only the preview, while a preset or typed colour moves the palette's
    // selection.
    if (fromPalette)
        p->SetColourPreview(0xFF000000u | (c & 0xFFFFFFu));
    else
        p->SelectPaletteColour(0xFF000000u | (c & 0xFFFFFFu));
}

void LightHandlers::applyField(QWidget* sender, int byte, char component) {
    CZentroviUSBDevice* d = deviceOf(sender);
    CLightControlUI* p = PanelOf(d);
    if (!d || !p) return;
    // The typed text is parsed and written back to the field as parsing shows it, before the
    // effect changes.
    const zv::controls::ColourField f = zv::controls::ParseColourField(p->GetColourText(component));
    p->SetColourText(component, f.shown);
    LightEffect out;
    apply(sender, true, [&](LightEffect& fx) {
        // `byte` 5, 6 or 7 selects red, green or blue; `out` keeps the changed effect for the
        // palette update below.
        if (byte == 5) fx.red = static_cast<std::uint8_t>(f.value);
        if (byte == 6) fx.green = static_cast<std::uint8_t>(f.value);
        if (byte == 7) fx.blue = static_cast<std::uint8_t>(f.value);
        fx.multiColor = 0;
        out = fx;
    });
    p->SetMultiColour(false);
    p->SelectPaletteColour(0xFF000000u | (std::uint32_t{out.red} << 16) | (std::uint32_t{out.green} << 8) |
                           out.blue);
}

void LightHandlers::musicApply(QWidget* sender, bool takeColour) {
    CZentroviUSBDevice* d = deviceOf(sender);
    CLightControlUI* p = PanelOf(d);
    if (!d || !p) return;
    // With no record from the panel, nothing is stored.
    const auto rec = p->GetAudioLightInfo(takeColour);
    if (!rec) return;
    // storeAudio already applies the settings; ApplyLightSettings runs here a second time.
    storeAudio(d, *rec);
    d->ApplyLightSettings();
}

void LightHandlers::musicColour(QWidget* sender, std::uint32_t c, bool fromPalette) {
    CZentroviUSBDevice* d = deviceOf(sender);
    CLightControlUI* p = PanelOf(d);
    if (!d || !p) return;
    auto rec = p->GetAudioLightInfo(true);
    if (!rec) return;
    const auto r = static_cast<std::uint8_t>(c >> 16), g = static_cast<std::uint8_t>(c >> 8),
               b = static_cast<std::uint8_t>(c);
    // In foreground mode, a preset always clears the seven-colour flag, and a palette pick clears
    // it only when the colour differs. In background mode, only the background colour changes.
    if (rec->colorTypeFlags) {
        const bool changed = rec->fgColorR != r || rec->fgColorG != g || rec->fgColorB != b;
        if (!fromPalette || changed) rec->sevenColorFlags = 0;
        rec->fgColorR = r, rec->fgColorG = g, rec->fgColorB = b;
    } else {
        rec->bkColorR = r, rec->bkColorG = g, rec->bkColorB = b;
    }
    p->SetAudioLightInfo(*rec);
    storeAudio(d, *rec);
}

void LightHandlers::musicField(QWidget* sender, int component) {
    CZentroviUSBDevice* d = deviceOf(sender);
    CLightControlUI* p = PanelOf(d);
    if (!d || !p) return;
    // `component` 0, 1 or 2 picks R, G or B.
    const int v = zv::controls::ParseColourField(p->GetAudioColourText(component)).value;
    auto rec = p->GetAudioLightInfo(false);
    if (!rec) return;
    auto* fg = std::array<std::uint8_t*, 3>{&rec->fgColorR, &rec->fgColorG, &rec->fgColorB}[component];
    auto* bk = std::array<std::uint8_t*, 3>{&rec->bkColorR, &rec->bkColorG, &rec->bkColorB}[component];
    // Pointers to both the foreground and background byte are taken; only the one that
    // colorTypeFlags selects is written. A foreground edit also clears the seven-colour flag.
    if (rec->colorTypeFlags)
        *fg = static_cast<std::uint8_t>(v), rec->sevenColorFlags = 0;
    else
        *bk = static_cast<std::uint8_t>(v);
    p->SetAudioLightInfo(*rec);
    storeAudio(d, *rec);
}

// Each route ties an event type and a control name to a handler; the option routes use the int
// argument as the preset index.
void LightHandlers::addRoutes() {
    auto& r = m_wnd.Routes();
    using Msg = zv::ui::TNotifyUI;
    r.add("itemselect", "light_combo_modeSelect", [this](const Msg& m, int) {
        CLightControlUI* p = PanelOf(deviceOf(m.pSender));
        if (!p) return;
        const int mode = p->GetSelectedMode();
        // Only modes of the device's own list reach it.
        if (mode < 0 || mode >= p->ModeCount()) return;
        p->SelectMode(mode);
        apply(m.pSender, true, [mode](LightEffect& fx) { fx.selectItem = static_cast<std::uint8_t>(mode); });
    });
    r.add("valuechanged", "deng_light_slider", [this](const Msg& m, int) {
        const int v = zv::ui::GetValue(m.pSender);
        // Both sliders clamp to 0–4 before storing brightness (`light`) and speed.
        apply(m.pSender, true,
              [v](LightEffect& fx) { fx.light = static_cast<std::uint8_t>(std::clamp(v, 0, 4)); });
    });
    r.add("valuechanged", "deng_speed_slider", [this](const Msg& m, int) {
        const int v = zv::ui::GetValue(m.pSender);
        apply(m.pSender, true,
              [v](LightEffect& fx) { fx.speed = static_cast<std::uint8_t>(std::clamp(v, 0, 4)); });
    });
    // One loop adds both checks: deng_FXL_check stores fx 1 and deng_FXR_check stores fx 0. Only a
    // check turning selected acts, so the pair's deselect events are ignored.
    for (int flag : {1, 0}) {
        r.add("selectchanged", flag ? "deng_FXL_check" : "deng_FXR_check", [this, flag](const Msg& m, int) {
            if (!zv::ui::IsSelected(m.pSender)) return;
            if (CLightControlUI* p = PanelOf(deviceOf(m.pSender))) p->SetDirection(flag);
            apply(m.pSender, true, [flag](LightEffect& fx) { fx.fx = static_cast<std::uint8_t>(flag); });
        });
    }
    r.add("selectchanged", "deng_7color_check", [this](const Msg& m, int) {
        const bool on = zv::ui::IsSelected(m.pSender);
        apply(m.pSender, true, [on](LightEffect& fx) { fx.multiColor = on ? 1 : 0; });
    });
    r.add("click", "color_option_", [this](const Msg& m, int n) {
        if (CLightControlUI* p = PanelOf(deviceOf(m.pSender)))
            applyColour(m.pSender, p->GetPresetColour(n), false);
    });
    r.add("colorchanged", "deng_Color_Pallet", [this](const Msg& m, int) {
        if (CLightControlUI* p = PanelOf(deviceOf(m.pSender)))
            applyColour(m.pSender, p->GetPaletteColour(), true);
    });
    // When focus leaves an edit, R, G and B write effect bytes 5, 6 and 7.
    r.add("killfocus", "deng_edit_R", [this](const Msg& m, int) { applyField(m.pSender, 5, 'R'); });
    r.add("killfocus", "deng_edit_G", [this](const Msg& m, int) { applyField(m.pSender, 6, 'G'); });
    r.add("killfocus", "deng_edit_B", [this](const Msg& m, int) { applyField(m.pSender, 7, 'B'); });
    r.add("itemselect", "light_combo_ZZCCmodeSelect", [this](const Msg& m, int) {
        const int v = zv::ui::GetCurSel(m.pSender);
        // A negative selection (none) is ignored; both of these combos pass clear false.
        if (v < 0) return;
        apply(m.pSender, false, [v](LightEffect& fx) { fx.zzccLedMode = static_cast<std::uint8_t>(v); });
    });
    r.add("itemselect", "light_combo_custommodeSelect", [this](const Msg& m, int) {
        const int v = zv::ui::GetCurSel(m.pSender);
        if (v < 0) return;
        apply(m.pSender, false, [v](LightEffect& fx) { fx.customGroup = static_cast<std::uint8_t>(v); });
    });
    r.add("click", "deng_same_mode", [this](const Msg& m, int) {
        // The notice appears only when the same-mode action was taken.
        if (SameMode(deviceOf(m.pSender))) Notice(m.pSender, "notice_same_mode_text");
    });
    // A mode change and the seven-colour check read the record with takeColour true. The
    // background and foreground checks act only when selected and pass false.
    r.add("itemselect", "light_combo_audiomodeSelect",
          [this](const Msg& m, int) { musicApply(m.pSender, true); });
    r.add("selectchanged", "deng_7audiocolor_check",
          [this](const Msg& m, int) { musicApply(m.pSender, true); });
    r.add("selectchanged", "audio_BkColor_check", [this](const Msg& m, int) {
        if (zv::ui::IsSelected(m.pSender)) musicApply(m.pSender, false);
    });
    r.add("selectchanged", "audio_FgColor_check", [this](const Msg& m, int) {
        if (zv::ui::IsSelected(m.pSender)) musicApply(m.pSender, false);
    });
    r.add("click", "audiocolor_option_", [this](const Msg& m, int n) {
        if (CLightControlUI* p = PanelOf(deviceOf(m.pSender)))
            musicColour(m.pSender, p->GetLightAudioColor(n), false);
    });
    r.add("colorchanged", "deng_audioColor_Pallet", [this](const Msg& m, int) {
        if (CLightControlUI* p = PanelOf(deviceOf(m.pSender)))
            musicColour(m.pSender, p->GetAudioPaletteColour(), true);
    });
    r.add("killfocus", "deng_audioedit_R", [this](const Msg& m, int) { musicField(m.pSender, 0); });
    r.add("killfocus", "deng_audioedit_G", [this](const Msg& m, int) { musicField(m.pSender, 1); });
    r.add("killfocus", "deng_audioedit_B", [this](const Msg& m, int) { musicField(m.pSender, 2); });
}

bool LightHandlers::SameMode(CZentroviUSBDevice* source) {
    DeviceManager* dm = devices();
    if (!source || !dm || !source->SettingsKnown()) return false;
    LightEffect fx = effectOf(source);
    // The source's mode must map to a common type for its kind, or nothing changes.
    const int type = zv::lighting::CommonTypeOf(KindNumber(source->KindIndex()), fx.selectItem);
    if (type < 0) return false;
    // Brightness, speed, direction and colours come from the source; only the mode becomes the
    // common type.
    m_sync.store(pack({static_cast<std::uint8_t>(type), fx.light, fx.speed, fx.fx, fx.multiColor, fx.red,
                       fx.green, fx.blue}));
    // Every ready device is set, the source included. The call returns true even when no device
    // joined.
    for (int kindIndex : {1, 0, 2, 3}) { // keyboards, mice, mouse pads, headsets
        CZentroviUSBDevice* d = dm->Device(kindIndex);
        // A device not read yet joins with its next same-mode action.
        if (!d || !d->CommandChannelOpen() || !d->SettingsKnown()) continue;
        const int mode = zv::lighting::ModeForCommonType(KindNumber(kindIndex), type);
        CLightControlUI* p = PanelOf(d);
        if (mode < 0 || (p && mode >= p->ModeCount())) continue; // never a mode the device lacks
        // `fx` is reused for every device; only selectItem changes between them.
        fx.selectItem = static_cast<std::uint8_t>(mode);
        d->Channel().syncFlag.store(1);
        d->WakeLightEffects();
        if (p) p->ShowLightEffect(fx);
        storeEffect(d, fx);
    }
    return true;
}

SyncEffect LightHandlers::SyncedEffect() const {
    return unpack(m_sync.load());
}

// Waits waitMs (1 ms at first) and exits when stop is signalled. While no open device is flagged
// it idles in 1-second waits. Otherwise it advances the animator with the shared effect, and when
// a step happened it writes the colour to every LED of each flagged page.
void LightHandlers::syncLoop(StopEvent& stop) {
    using clock = std::chrono::steady_clock;
    // Milliseconds of steady_clock, truncated to 32 bits.
    auto nowMs = [] {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(clock::now().time_since_epoch()).count());
    };
    zv::lighting::SyncAnimator anim(nowMs());
    int waitMs = 1;
    for (;;) {
        // Sleeps until the next step is due rather than waking every millisecond for nothing.
        if (stop.wait(std::chrono::milliseconds(waitMs))) {
            debugOut("同步灯光线程设定退出");
            return;
        }
        bool any = false;
        for (auto& page : m_pages) {
            CZentroviUSBDevice* d = page.load(std::memory_order_acquire);
            if (d && d->CommandChannelOpen() && d->Channel().syncFlag.load()) {
                any = true;
                break;
            }
        }
        if (!any) {
            if (stop.wait(std::chrono::milliseconds(1000))) {
                debugOut("同步灯光线程设定退出");
                return;
            }
            continue;
        }
        zv::lighting::SyncColour c;
        const SyncEffect fx = unpack(m_sync.load());
        const bool stepped = anim.Advance(fx, nowMs(), c);
        // The wait is recomputed after every advance, whether or not a step happened.
        waitMs = anim.MsUntilStep(fx, nowMs());
        if (!stepped) continue;
        for (int kindIndex : {0, 2, 3, 1}) { // mice, mouse pads, headsets, keyboards
            CZentroviUSBDevice* d =
                m_pages[static_cast<std::size_t>(kindIndex)].load(std::memory_order_acquire);
            // This loop checks only the sync flag, not whether the command channel is open.
            if (!d || !d->Channel().syncFlag.load()) continue;
            // Straight into the LED light state (atomic words): the device's SetLedColour also
            // wakes its engine, which belongs to the UI thread and pauses while synchronised.
            zv::lighting::LedLightState& leds = d->ledLightState();
            for (int i = 0; i < leds.size(); ++i) leds.setValue(i, c.value());
        }
    }
}

// Checks run in order: event 0–3, machine awake, variant 0–2, settings read, then mode. The mode
// must be in the selected device's list, or 0–255 when no device is selected. An empty result
// means the event was taken. Without a selected device, only the log entry and the timer restart
// happen.
QString LightHandlers::GameEvent(int event, qint64 variant, qint64 mode) {
    if (event < 0 || event > 3) return QStringLiteral("unknown game event");
    // Asleep, the program takes no messages from other programs.
    if (!m_wnd.Awake()) return QStringLiteral("the machine is suspended");
    if (variant < 0 || variant > 2) {
        // The event still counts: the five seconds start again, the effect stays.
        m_gameTimer.start();
        return QStringLiteral("variant must be 0, 1 or 2");
    }
    CZentroviUSBDevice* d = selectedDevice();
    CLightControlUI* p = PanelOf(d);
    if (d && !d->SettingsKnown()) return QStringLiteral("the selected device's settings are not read yet");
    if (d) {
        const int count = p ? p->ModeCount() : 0;
        // A device with no panel has a count of 0, so every mode is refused for it.
        if (mode < 0 || mode >= count)
            return QStringLiteral("mode is not in the selected device's mode list");
    } else if (mode < 0 || mode > 255) {
        return QStringLiteral("mode out of range");
    }
    zv::log::write(zv::log::Channel::App, kGameEvents[event]);
    if (d) {
        clearSync(d);
        if (p) p->SelectMode(static_cast<int>(mode));
        storeEffect(d, GameEventEffect(effectOf(d), static_cast<int>(variant), static_cast<int>(mode)));
    }
    m_gameTimer.start(); // a new event restarts the five seconds
    return {};
}

void LightHandlers::endGameEvent() {
    // Stops the timer so a direct call also ends a running event.
    m_gameTimer.stop();
    CZentroviUSBDevice* d = selectedDevice();
    if (!d || !d->SettingsKnown()) return;
    // Synchronisation ends even when the restored mode is rejected below.
    clearSync(d);
    const LightEffect fx = GameEventEndEffect(effectOf(d));
    CLightControlUI* p = PanelOf(d);
    // With no panel, the restored mode is stored without checking.
    if (p && fx.selectItem < p->ModeCount())
        p->SelectMode(fx.selectItem);
    else if (p)
        return; // the remembered mode is not one of this device's
    storeEffect(d, fx);
}

// For each of the four pages with a panel and a visible tab item, it shows the tab, processes
// events and shoots the panel's parent card, or the panel itself. The keyboard slot also shoots
// mode 29 and then returns to its selected mode. The set is taken twice, first in the current
// language and then after lan_cn.xml with "_zh".
bool LightHandlers::SaveLightPanelShots(const QString& dirName) {
    DeviceManager* dm = devices();
    if (!dm) return false;
    const QDir dir(dirName);
    auto& res = zv::ui::CResourceManager::Instance();
    const QString language = res.GetLanguage();
    bool ok = true;
    auto shoot = [&](const QString& suffix) {
        for (int k = 0; k < 4; ++k) {
            CZentroviUSBDevice* d = dm->Device(k);
            zv::controls::CDeviceOptionUI* item = dm->TabItem(k);
            CLightControlUI* p = PanelOf(d);
            if (!d || !p || !item || !item->IsItemVisible()) continue;
            dm->ShowTab(k, true);
            QCoreApplication::processEvents();
            QWidget* card = p->parentWidget() ? p->parentWidget() : p;
            const QString base = QStringLiteral("light_") + d->KindName().toLower();
            ok &= zv::ui::SaveScreenshot(card, dir.filePath(base + suffix + QStringLiteral(".png")));
            if (k != 1) continue;
            // the music page of the keyboard's panel
            const int mode = p->GetSelectedMode();
            p->SelectMode(29);
            QCoreApplication::processEvents();
            ok &= zv::ui::SaveScreenshot(
                card, dir.filePath(base + QStringLiteral("_music") + suffix + QStringLiteral(".png")));
            p->SelectMode(mode);
        }
    };
    shoot(QString());
    res.LoadLanguage(QStringLiteral("lan_cn.xml"));
    res.ReloadText();
    shoot(QStringLiteral("_zh"));
    // Ends on lan_en.xml whatever file was loaded before, then restores the saved language name.
    res.LoadLanguage(QStringLiteral("lan_en.xml"));
    res.SetLanguage(language);
    res.ReloadText();
    return ok;
}

} // namespace zv::app
