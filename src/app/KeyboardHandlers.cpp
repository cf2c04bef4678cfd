/*
 * Routes the keyboard page's settings to the keyboard device: repeat rate and delay, three on/off
 * options, polling rate, and colouring of keys selected together on the lighting page. Every route
 * goes through onKeyboard, which finds the keyboard that owns the sending widget, runs the body,
 * and then calls NoticeWritten. Unlike the headset routes, no settings are compared before and
 * after, so the notice follows every body call whatever the body did.
 */
#include "app/KeyboardHandlers.h"

#include "app/MainWnd.h"
#include "app/Notices.h"
#include "controls/DeviceKeyButton.h"
#include "controls/SelectPanel.h"
#include "devices/KeyboardDevice.h"
#include "ui/Controls.h"

namespace zv::app {

namespace {

using zv::devices::CZentroviKeyboardDevice;
using zv::ui::TNotifyUI;
namespace msgtype = zv::ui::msgtype;

// Nearest keyboard ancestor, starting with the widget itself; nullptr when the sender sits on
// another kind of page.
CZentroviKeyboardDevice* keyboardOf(QWidget* w) {
    for (QObject* o = w; o; o = o->parent())
        if (auto* d = qobject_cast<CZentroviKeyboardDevice*>(o)) return d;
    return nullptr;
}

// Every route here changes a setting the keyboard holds: stored, written, and said so.
template <class F> auto onKeyboard(F body) {
    // The body is copied into the returned route handler, so the temporary lambdas passed to
    // onKeyboard need not outlive this registration.
    return [body](const TNotifyUI& msg, int index) {
        // Without a keyboard ancestor neither the body nor the notice runs.
        if (CZentroviKeyboardDevice* d = keyboardOf(msg.pSender)) {
            body(*d, msg, index);
            NoticeWritten(*d);
        }
    };
}

} // namespace

void addKeyboardHandlers(CMainWnd& wnd) {
    auto& r = wnd.Routes();
    r.add(msgtype::valuechanged, "repeat_rate_slider",
          onKeyboard([](CZentroviKeyboardDevice& d, const TNotifyUI& m, int) {
              // The slider's current value goes to the device unchanged.
              d.SetRepeat(zv::ui::GetValue(m.pSender));
          }));
    r.add(msgtype::selectchanged, "repeat_delay_check_",
          onKeyboard([](CZentroviKeyboardDevice& d, const TNotifyUI& m, int k) {
              // The index the route passes picks the delay; only the option that is now selected
              // sets it.
              if (zv::ui::IsSelected(m.pSender)) d.SetRepeatDelay(k);
          }));
    r.add(msgtype::selectchanged, "6flag_option",
          onKeyboard([](CZentroviKeyboardDevice& d, const TNotifyUI& m, int) {
              d.SetKey6Flag(zv::ui::IsSelected(m.pSender));
          }));
    r.add(msgtype::selectchanged, "wflag_option",
          onKeyboard([](CZentroviKeyboardDevice& d, const TNotifyUI& m, int) {
              d.SetWFlag(zv::ui::IsSelected(m.pSender));
          }));
    r.add(msgtype::selectchanged, "winlockflag_option",
          onKeyboard([](CZentroviKeyboardDevice& d, const TNotifyUI& m, int) {
              d.SetWinLock(zv::ui::IsSelected(m.pSender));
          }));
    // The mouse page has the same options for its report rate.
    r.also(msgtype::selectchanged, "polling_rate_option_",
           onKeyboard([](CZentroviKeyboardDevice& d, const TNotifyUI& m, int k) {
               if (zv::ui::IsSelected(m.pSender)) d.SetPollingRate(k);
           }));
    // Keys selected together on the lighting page take the current colour at once.
    r.add("click_select_end", "keyboard_device_key_light",
          onKeyboard([](CZentroviKeyboardDevice& d, const TNotifyUI& m, int) {
              auto* panel = qobject_cast<zv::controls::CSelectPanelUI*>(m.pSender);
              // Only page 1 paints; on any other function page the body returns at once, though
              // onKeyboard still calls NoticeWritten.
              if (!panel || d.GetFunctionPage() != 1) return;
              std::vector<int> keys;
              // Buttons whose key index is negative are skipped, so the list holds only real key
              // indices, in the order the panel returns them.
              for (zv::controls::CDeviceKeyButtonUI* b : panel->SelectedButtons())
                  if (const int k = b->KeyIndex(); k >= 0) keys.push_back(k);
              d.PaintCustomKeys(keys);
          }));
}

} // namespace zv::app
