#pragma once
// The macro panel's handlers on the main window: the name list and its buttons (with the
// renumbering of the keys when a macro goes), the editing buttons, the delay fields, the action
// menu, import and export, and the record buttons.

#include "ui/UiTypes.h"

#include <QDir>
#include <QString>

#include <functional>

namespace zv::devices {
class CZentroviUSBDevice;
}
namespace zv::macros {
class CMacroControlUI;
}

namespace zv::app {

class CMainWnd;

// The private message the action menu answers with.
inline constexpr zv::ui::UINT kMacroMenuMessage = 0x8A0C;

// Registers the panel's routes and its action menu.
void addMacroHandlers(CMainWnd& wnd);
// After the page is built: the panel gets the device's folder and its list, and the key panel
// the macro names.
void attachMacroPanel(CMainWnd& wnd, zv::devices::CZentroviUSBDevice& device);
zv::macros::CMacroControlUI* macroPanelOf(zv::devices::CZentroviUSBDevice& device);
// The user removes the selected macro (questions, renumbering in every profile, the sync).
void RemoveMacroFlow(CMainWnd& wnd, zv::devices::CZentroviUSBDevice& device);
// An action-menu item chosen for the panel.
void ChooseActionMenuItem(zv::macros::CMacroControlUI& panel, const QString& item);
// The tour's pictures of the device's macro panel ("macro_<kind>", "_zh", "_recording_zh").
bool saveMacroTour(CMainWnd& main, zv::devices::CZentroviUSBDevice& device, const QDir& dir,
                   const std::function<bool(QWidget*, const QDir&, const QString&)>& save);

} // namespace zv::app
