// Main-window handlers of the key-assignment panel: applying, the factory and cancel buttons,
// saving to the profile document and the device, the modifier boxes and the key buttons.
#include "app/KeySetHandlers.h"

#include "app/MainWnd.h"
#include "app/Notices.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/KeyCodes.h"
#include "profiles/KeySetControl.h"
#include "ui/Controls.h"
#include "ui/Resource.h"
#include "windows/MsgWnd.h"

#include <vector>

namespace zv::app {

namespace {

using zv::devices::CZentroviUSBDevice;
using zv::profiles::CKeySetControlUI;
using zv::ui::TNotifyUI;
namespace msgtype = zv::ui::msgtype;

constexpr int kKeyFunctionTab = 2;

CZentroviUSBDevice* deviceOf(QWidget* w) {
    for (QObject* o = w; o; o = o->parent())
        if (auto* d = qobject_cast<CZentroviUSBDevice*>(o)) return d;
    return nullptr;
}

// Unsaved: apply, cancel and save are enabled.
void setUnsaved(CKeySetControlUI& panel, bool unsaved) {
    for (const char* b : {"key_butt_keysave", "key_butt_keycancel", "key_butt_prosave"})
        if (QWidget* w = panel.Control(b)) zv::ui::SetEnabled(w, unsaved);
}

struct Target {
    CZentroviUSBDevice* device = nullptr;
    CKeySetControlUI* panel = nullptr;
    explicit operator bool() const { return device && panel; }
};

Target targetOf(const TNotifyUI& msg) {
    Target t;
    t.device = deviceOf(msg.pSender);
    if (t.device) t.panel = t.device->KeySetControl();
    return t;
}

// The panel's assignment becomes the selected key's in the device's key list; the profile
// document and the device follow on "key_butt_prosave".
void apply(const Target& t) {
    const int key = t.device->SelectedKey();
    if (key < 0) return;
    KeyAssignment built = t.panel->BuildAssignment();
    std::vector<KeyAssignment> list = t.device->KeyList();
    if (key >= static_cast<int>(list.size())) return;
    zv::keys::setCurrent(list[static_cast<std::size_t>(key)], zv::keys::currentOf(built));
    t.device->SetKeyList(list);
    t.device->RefreshKeyNames();
    setUnsaved(*t.panel, true);
}

// Macro memory and key table in step with the documents; a macro image that does not fit reverts
// the selected key to its factory code and writes nothing.
void syncMacros(CMainWnd& wnd, CZentroviUSBDevice* device) {
    CKeySetControlUI* panel = device ? device->KeySetControl() : nullptr;
    if (device) {
        if (WriteMacrosTelling(wnd, *device) > 0) {
            if (panel) {
                panel->ShowFactory();
                apply(Target{device, panel});
            }
            return;
        }
        device->WriteCurrentKeyTable();
        device->SaveKeyList();
        device->SaveProfile();
        // A refused macro write was said in the box; the keys themselves went out.
        NoticeWritten(*device);
    }
    if (panel) setUnsaved(*panel, false);
}

// The edits since the last save are thrown away: the key list, the shown key and the names are
// the document's again.
void cancelEdits(const Target& t) {
    t.device->DropKeyEdits();
    const auto list = t.device->KeyList();
    const int key = t.device->SelectedKey();
    if (key >= 0 && key < static_cast<int>(list.size()))
        t.panel->LoadKey(list[static_cast<std::size_t>(key)]);
    else
        t.panel->ShowCurrent();
    t.device->RefreshKeyNames();
    setUnsaved(*t.panel, false);
}

bool isLeftButton(const KeyAssignment& k) {
    return k.kind == 0x10 && k.param1 == 0x01 && k.param2 == 0x00;
}

void selectKey(CMainWnd& wnd, const TNotifyUI& msg, int n) {
    const Target t = targetOf(msg);
    if (!t || t.device->GetFunctionPage() != kKeyFunctionTab) return;
    // A key list that cannot be read selects nothing.
    const auto list = t.device->KeyList();
    if (n < 0 || n >= static_cast<int>(list.size())) return;
    // The mouse keeps at least one left button.
    if (t.device->lightingKind() == zv::lighting::LightingKind::Mouse &&
        isLeftButton(list[static_cast<std::size_t>(n)])) {
        int others = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (static_cast<int>(i) != n && isLeftButton(list[i])) ++others;
        if (others == 0) {
            zv::windows::CMsgWnd::Tell(&wnd, QStringLiteral("message_text_6"));
            return;
        }
    }
    t.device->SetSelectedKey(n);
    if (QWidget* layout = t.panel->Control("keyset_layout")) zv::ui::SetVisible(layout, true);
    // Edits of other keys stay pending: the state is left as it is.
    t.panel->LoadKey(list[static_cast<std::size_t>(n)]);
}

} // namespace

void addKeySetHandlers(CMainWnd& wnd) {
    auto& r = wnd.Routes();
    const auto onPanel = [](auto body) {
        return [body](const TNotifyUI& msg, int index) {
            if (const Target t = targetOf(msg)) body(t, index);
        };
    };
    r.add(msgtype::click, "key_butt_keysave", onPanel([](const Target& t, int) { apply(t); }));
    r.add(msgtype::click, "key_butt_keydefalut", onPanel([](const Target& t, int) {
              t.panel->ShowFactory();
              setUnsaved(*t.panel, true);
          }));
    r.add(msgtype::click, "key_butt_keycancel", onPanel([](const Target& t, int) { cancelEdits(t); }));
    r.add(msgtype::click, "key_butt_prosave", [&wnd](const TNotifyUI& msg, int) {
        if (const Target t = targetOf(msg)) syncMacros(wnd, t.device);
    });
    r.add(msgtype::itemselect, "keyset_function_combo", onPanel([](const Target& t, int) {
              t.panel->OnFunctionSelected();
              apply(t);
          }));
    r.add(msgtype::itemselect, "keyset_macro_over_combo", onPanel([](const Target& t, int) {
              t.panel->OnMacroModeSelected();
              apply(t);
          }));
    for (const char* combo : {"keyset_mousekey_combo", "keyset_mouseswing_combo", "keyset_mousewheel_combo",
                              "keyset_mousedpi_combo", "keyset_media_combo", "keyset_system_combo",
                              "keyset_macro_combo", "keyset_gunkey_combo", "keyset_combokey_combo"})
        r.add(msgtype::itemselect, combo, onPanel([](const Target& t, int) { apply(t); }));
    for (const char* edit :
         {"keyset_mouseswing_num_edit", "keyset_mouseswing_delay_edit", "keyset_mouseswing_speed_edit",
          "keyset_mousewheel_num_edit", "keyset_mousewheel_delay_edit", "keyset_mousewheel_speed_edit",
          "keyset_mousefire_interval_edit", "keyset_mousefire_num_edit", "keyset_macro_cycle_edit"})
        r.add(msgtype::killfocus, edit, onPanel([](const Target& t, int) { apply(t); }));
    r.add(msgtype::selectchanged, "key_ComBox_check_", onPanel([](const Target& t, int n) {
              t.panel->SetModifierBox(n);
              apply(t);
          }));
    r.add(msgtype::click, "key_", [&wnd](const TNotifyUI& msg, int n) {
        // On the lighting page a key click paints the key's custom colour instead.
        if (CZentroviUSBDevice* d = deviceOf(msg.pSender); d && d->GetFunctionPage() == 1) {
            d->PaintCustomKey(n);
            return;
        }
        selectKey(wnd, msg, n);
    });
}

// A key the capture reported, for the panel of the selected device page.
bool CaptureKeyForPanel(CZentroviUSBDevice& device, std::uint8_t scan, bool extended) {
    CKeySetControlUI* panel = device.KeySetControl();
    if (!panel || !panel->CaptureKey(scan, extended)) return false;
    apply(Target{&device, panel});
    return true;
}

void SyncMacros(CMainWnd& wnd, CZentroviUSBDevice* device) {
    syncMacros(wnd, device);
}

int WriteMacrosTelling(CMainWnd& wnd, CZentroviUSBDevice& device) {
    const int r = device.WriteMacros(device.ReadMacroList());
    if (r > 0) {
        QString format = zv::ui::CResourceManager::Instance().GetText(QStringLiteral("message_text_16"));
        zv::windows::CMsgWnd::TellText(&wnd, format.replace(QLatin1String("%d"), QString::number(r)),
                                       wnd.GetDPI());
    } else if (r == -1) {
        zv::windows::CMsgWnd::Tell(&wnd, QStringLiteral("message_text_7"), wnd.GetDPI());
    }
    return r;
}

void SetKeyEditsPending(CZentroviUSBDevice& device, bool pending) {
    if (CKeySetControlUI* panel = device.KeySetControl()) setUnsaved(*panel, pending);
}

} // namespace zv::app
