/*
 * Adds the headset's two audio panels to the window's element names, sends the headset class's
 * messages to the window's message box, and routes the panels' notifications to headset actions.
 * Each route finds the headset that owns the sending widget, copies its Settings(), runs the
 * action, and calls NoticeWritten only when the settings record differs afterwards. A route whose
 * sender has no headset above it does nothing.
 */
#include "app/HeadsetHandlers.h"

#include "app/MainWnd.h"
#include "app/Notices.h"
#include "devices/HeadsetDevice.h"
#include "devices/HeadsetPanels.h"
#include "ui/Controls.h"
#include "windows/MsgWnd.h"

#include <QPointer>

namespace zv::app {

using zv::devices::CZentroviHS6533Device;
using zv::ui::TNotifyUI;

namespace {

// Starts at the widget itself and walks up the parent chain, so the nearest headset ancestor wins;
// nullptr when the chain holds none.
CZentroviHS6533Device* headsetOf(QWidget* w) {
    for (QObject* o = w; o; o = o->parent())
        if (auto* d = qobject_cast<CZentroviHS6533Device*>(o)) return d;
    return nullptr;
}

} // namespace

void addHeadsetHandlers(CMainWnd& wnd) {
    wnd.AddElementCreator(QStringLiteral("Voice6533Control"),
                          [](CMainWnd&) -> QWidget* { return new zv::devices::CVoice6533ControlUI; });
    wnd.AddElementCreator(QStringLiteral("MagicControl"),
                          [](CMainWnd&) -> QWidget* { return new zv::devices::CMagicControlUI; });

    // The sink is set on the headset class, not on one device, so it can outlive this window; the
    // QPointer turns into null when the window is destroyed and the sink then shows nothing.
    QPointer<CMainWnd> window = &wnd;
    CZentroviHS6533Device::SetMessageSink([window](QWidget*, const QString& text) {
        if (window) zv::windows::CMsgWnd::Tell(window, text, window->GetDPI());
    });

    auto& r = wnd.Routes();
    CMainWnd* w = &wnd;
    // A change the headset took shows in its settings record; one it refused leaves it as it was
    // and is not reported as done.
    auto on = [&r](const char* type, const char* name, auto action) {
        r.add(type, name, [action](const TNotifyUI& msg, int index) {
            CZentroviHS6533Device* d = headsetOf(msg.pSender);
            if (!d) return;
            const auto before = d->Settings();
            action(*d, msg, index);
            // A refused change leaves the record equal to the copy, so no notice follows; the
            // record type must support ==.
            if (!(d->Settings() == before)) NoticeWritten(*d);
        });
    };
    on("selectchanged", "6533_eq_option_", [](CZentroviHS6533Device& d, const TNotifyUI& m, int p) {
        // The preset changes only when the sender is now selected, so a notification for an option
        // losing its selection does nothing.
        if (zv::ui::IsSelected(m.pSender)) d.SelectEqPreset(p);
    });
    on("valuechanged", "6533_eq_hz_slider_",
       [](CZentroviHS6533Device& d, const TNotifyUI&, int i) { d.ChangeEqBand(i); });
    on("itemselect", "custom_eq_name_combo",
       [](CZentroviHS6533Device& d, const TNotifyUI&, int) { d.ApplyCustomEq(); });
    // Each failed save result picks a message-box text key; kEqSaved gives NoticeSaved and no box,
    // and any other result shows nothing. If the save also changed Settings(), the wrapper adds
    // NoticeWritten after this.
    on("click", "hs_EQ_btn_save", [w](CZentroviHS6533Device& d, const TNotifyUI&, int) {
        const char* key = nullptr;
        switch (d.SaveCustomEq()) {
        case CZentroviHS6533Device::kEqDuplicate: key = "message_text_5"; break;
        case CZentroviHS6533Device::kEqListFull: key = "hs_eq_list_full_text"; break;
        case CZentroviHS6533Device::kEqNameTooLong: key = "hs_eq_name_long_text"; break;
        case CZentroviHS6533Device::kEqRefused: key = "hs_eq_name_empty_text"; break;
        case CZentroviHS6533Device::kEqSaved: NoticeSaved(d); break;
        default: break;
        }
        if (key) zv::windows::CMsgWnd::Tell(w, QString::fromLatin1(key), w->GetDPI());
    });
    on("click", "hs_EQ_btn_delete", [](CZentroviHS6533Device& d, const TNotifyUI&, int) {
        // Deletion counts as saved only when the list of custom equaliser names actually got
        // shorter, so deleting with nothing removed gives no notice.
        const std::size_t before = d.CustomEqNames().size();
        d.DeleteCustomEq();
        if (d.CustomEqNames().size() < before) NoticeSaved(d);
    });
    on("selectchanged", "6533_MicIn_option",
       [](CZentroviHS6533Device& d, const TNotifyUI&, int) { d.ToggleMicrophone(); });
    on("valuechanged", "6533_MicIn_slider",
       [](CZentroviHS6533Device& d, const TNotifyUI&, int) { d.SetMicrophoneLevel(); });
    on("selectchanged", "6533_MicMoniter_option",
       [](CZentroviHS6533Device& d, const TNotifyUI&, int) { d.ToggleMonitoring(); });
    on("valuechanged", "6533_MicMoniter_slider",
       [](CZentroviHS6533Device& d, const TNotifyUI&, int) { d.SetMonitoringLevel(); });
    on("selectchanged", "magic_enable_option",
       [](CZentroviHS6533Device& d, const TNotifyUI&, int) { d.ToggleVoiceEffect(); });
    on("selectchanged", "magic_option_", [](CZentroviHS6533Device& d, const TNotifyUI& m, int t) {
        if (zv::ui::IsSelected(m.pSender)) d.SelectVoiceEffect(t);
    });
}

} // namespace zv::app
