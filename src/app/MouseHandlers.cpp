/*
 * Registers the mouse page's control handlers on the main window's router, each finding its device
 * by walking up from the sending control to the nearest CZentroviMouseDevice. DPI-stage and
 * report-rate handlers pass the device's "changed" answer to one shared commit step, which sends
 * the settings with the screen size and shows a written notice only on a change. Pointer settings
 * are only saved to the profile, the morva controls only mirror values, and "windowdeviceset_"
 * opens the desktop's own mouse or keyboard settings.
 */
#include "app/MouseHandlers.h"

#include "app/DesktopSettings.h"
#include "app/MainWnd.h"
#include "app/Notices.h"
#include "devices/MouseDevice.h"
#include "ui/Controls.h"
#include "windows/ColorSelectWnd.h"
#include "windows/MsgWnd.h"

#include <QPointer>

namespace zv::app {

namespace {

using zv::devices::CZentroviMouseDevice;
using zv::ui::TNotifyUI;
namespace msgtype = zv::ui::msgtype;

// Checks the sender first, then each parent in turn; nullptr for a null sender or a control
// outside any mouse page.
CZentroviMouseDevice* mouseOf(const TNotifyUI& msg) {
    for (QObject* o = msg.pSender; o; o = o->parent())
        if (auto* d = qobject_cast<CZentroviMouseDevice*>(o)) return d;
    return nullptr;
}

// False for a null sender, so handlers that act on selection ignore such messages.
bool selected(const TNotifyUI& msg) {
    return msg.pSender && zv::ui::IsSelected(msg.pSender);
}

} // namespace

void addMouseHandlers(CMainWnd& wnd) {
    auto& r = wnd.Routes();
    CMainWnd* w = &wnd;
    // A stored change of a DPI or report-rate setting: the profile, then the device.
    auto commit = [w](CZentroviMouseDevice* d, bool changed) {
        if (!d || !changed) return;
        d->CommitSettings(w->ScreenSize());
        NoticeWritten(*d);
    };

    // While the slider is dragged only the shown DPI follows; nothing is stored until the
    // valuechanged message below.
    r.add(msgtype::movevaluechanged, "DPI_slider_", [](const TNotifyUI& msg, int i) {
        if (auto* d = mouseOf(msg)) d->ShowDpiOfSlider(i);
    });
    r.add(msgtype::valuechanged, "DPI_slider_", [commit](const TNotifyUI& msg, int i) {
        auto* d = mouseOf(msg);
        if (d) commit(d, d->TakeDpiSlider(i));
    });
    // One handler serves both leaving the edit and pressing Return, so a typed DPI is taken either
    // way.
    auto edit = [commit](const TNotifyUI& msg, int i) {
        auto* d = mouseOf(msg);
        if (d) commit(d, d->TakeDpiEdit(i));
    };
    r.add(msgtype::killfocus, "DPI_edit_", edit);
    r.add(msgtype::return_, "DPI_edit_", edit);
    // selectchanged also comes when a check is cleared; only the newly selected stage is taken.
    r.add(msgtype::selectchanged, "DPI_select_check_", [commit](const TNotifyUI& msg, int i) {
        auto* d = mouseOf(msg);
        if (d && selected(msg)) commit(d, d->SelectDpiStage(i));
    });
    // Both enabling and disabling commit, with the check's new state.
    r.add(msgtype::selectchanged, "DPI_enable_check_", [commit](const TNotifyUI& msg, int i) {
        auto* d = mouseOf(msg);
        if (d) commit(d, d->EnableDpiStage(i, selected(msg)));
    });
    r.add(msgtype::click, "DPI_color_option_", [w, commit](const TNotifyUI& msg, int i) {
        // Held as a QPointer and tested again after the colour window returns, so a device
        // destroyed meanwhile is not touched; only results 1 and 2 commit the chosen colour.
        QPointer<CZentroviMouseDevice> d = mouseOf(msg);
        if (!d) return;
        const auto choice = zv::windows::CColorSelectWnd::Open(w, d->DpiStageColour(i), false, w->GetDPI());
        if (d && (choice.result == 1 || choice.result == 2))
            commit(d, d->SetDpiStageColour(i, choice.colour));
    });
    r.add(msgtype::selectchanged, "polling_rate_option_", [commit](const TNotifyUI& msg, int n) {
        auto* d = mouseOf(msg);
        if (d && selected(msg)) commit(d, d->SelectReportRate(n));
    });
    // Switching the setting page only shows it; nothing is committed.
    r.add(msgtype::selectchanged, "mouse_device_seting_option_", [](const TNotifyUI& msg, int n) {
        auto* d = mouseOf(msg);
        if (d && selected(msg)) d->ShowSettingPage(n);
    });

    // Pointer settings live in the profile only: saved, never sent.
    auto pointer = [](const TNotifyUI& msg, int) {
        // The sender's object name tells the device which setting changed; saving and the notice
        // happen only when it reports a change.
        auto* d = mouseOf(msg);
        if (d && d->TakePointerSetting(msg.pSender->objectName())) {
            d->SaveProfile();
            NoticeSaved(*d);
        }
    };
    for (const char* slider : {"pointer_speed_slider", "scroll_speed_slider", "double_click_slider"}) {
        r.add(msgtype::valuechanged, slider, pointer);
        // Dragging updates the label named "<slider>_value" inside the mouse page with the
        // slider's current value; nothing is saved until valuechanged.
        r.add(msgtype::movevaluechanged, slider, [](const TNotifyUI& msg, int) {
            if (!mouseOf(msg)) return;
            QWidget* label = zv::ui::FindSubControlByName(mouseOf(msg), msg.pSender->objectName() +
                                                                            QStringLiteral("_value"));
            if (label) zv::ui::SetPlainText(label, QString::number(zv::ui::GetValue(msg.pSender)));
        });
    }
    // The checks share the sliders' save path.
    for (const char* check : {"pointer_precision_check", "scrolls_page_check"})
        r.add(msgtype::selectchanged, check, pointer);

    // The mirrored DPI pair changes nothing stored.
    auto morvaSlider = [](const TNotifyUI& msg, int i) {
        if (auto* d = mouseOf(msg)) d->MirrorMorvaSlider(i);
    };
    r.add(msgtype::valuechanged, "morva_DPI_slider_", morvaSlider);
    r.add(msgtype::movevaluechanged, "morva_DPI_slider_", morvaSlider);
    auto morvaEdit = [](const TNotifyUI& msg, int i) {
        if (auto* d = mouseOf(msg)) d->MirrorMorvaEdit(i);
    };
    r.add(msgtype::killfocus, "morva_DPI_edit_", morvaEdit);
    r.add(msgtype::return_, "morva_DPI_edit_", morvaEdit);

    r.add(msgtype::click, "windowdeviceset_", [w](const TNotifyUI&, int index) {
        // Other indices are ignored; when the desktop settings cannot be opened, a message window
        // says so.
        if (index != kDesktopMouseSettings && index != kDesktopKeyboardSettings) return;
        if (!OpenDesktopSettings(index))
            zv::windows::CMsgWnd::Tell(w, QStringLiteral("desktop_settings_missing_text"), w->GetDPI());
    });
}

} // namespace zv::app
