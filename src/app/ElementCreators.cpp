/*
 * Registers with the main window one factory per skin element name; each factory ignores the
 * window it is given and returns a new control of the program's own types, with no parent set
 * here. Device pages are made through the same table as the panels and buttons, so a skin that
 * names "ZentroviMouseDevice" gets a mouse device widget. After the shared names, the profile,
 * headset, mouse and keyboard registrations run on the same window; the headset and keyboard
 * registrations shown add routes, and the headset one also adds its own element names.
 */
#include "app/ElementCreators.h"

#include "app/HeadsetHandlers.h"
#include "app/KeyboardHandlers.h"
#include "app/MainWnd.h"
#include "app/MouseHandlers.h"
#include "app/ProfileHandlers.h"
#include "audio/MusicWnd.h"
#include "controls/DeviceKeyButton.h"
#include "controls/MpDevicePower.h"
#include "controls/RedioMacroButton.h"
#include "controls/SelectPanel.h"
#include "devices/DeviceKinds.h"
#include "macros/MacroControl.h"
#include "macros/ShootControl.h"
#include "profiles/KeySetControl.h"

namespace zv::app {

// Each lambda captures nothing, so every lookup of a name builds a fresh widget rather than
// handing back a shared one.
void addElementCreators(CMainWnd& wnd) {
    wnd.AddElementCreator(QStringLiteral("SelectPanel"),
                          [](CMainWnd&) -> QWidget* { return new zv::controls::CSelectPanelUI; });
    wnd.AddElementCreator(QStringLiteral("DeviceKeyButton"),
                          [](CMainWnd&) -> QWidget* { return new zv::controls::CDeviceKeyButtonUI; });
    wnd.AddElementCreator(QStringLiteral("RedioMacroButton"),
                          [](CMainWnd&) -> QWidget* { return new zv::controls::CRedioMacroButtonUI; });
    wnd.AddElementCreator(QStringLiteral("MpDevicePower"),
                          [](CMainWnd&) -> QWidget* { return new zv::controls::CMpDevicePowerUI; });
    wnd.AddElementCreator(QStringLiteral("ZentroviMouseDevice"),
                          [](CMainWnd&) -> QWidget* { return new zv::devices::CZentroviMouseDevice; });
    wnd.AddElementCreator(QStringLiteral("ZentroviKeyboardDevice"),
                          [](CMainWnd&) -> QWidget* { return new zv::devices::CZentroviKeyboardDevice; });
    wnd.AddElementCreator(QStringLiteral("ZentroviMousePadDevice"),
                          [](CMainWnd&) -> QWidget* { return new zv::devices::CZentroviMousePadDevice; });
    wnd.AddElementCreator(QStringLiteral("ZentroviHS6533Device"),
                          [](CMainWnd&) -> QWidget* { return new zv::devices::CZentroviHS6533Device; });
    wnd.AddElementCreator(QStringLiteral("KeySetControl"),
                          [](CMainWnd&) -> QWidget* { return new zv::profiles::CKeySetControlUI; });
    wnd.AddElementCreator(QStringLiteral("ShootControl"),
                          [](CMainWnd&) -> QWidget* { return new zv::macros::CShootControlUI; });
    wnd.AddElementCreator(QStringLiteral("MacroControl"),
                          [](CMainWnd&) -> QWidget* { return new zv::macros::CMacroControlUI; });
    wnd.AddElementCreator(QStringLiteral("AudioRecord"),
                          [](CMainWnd&) -> QWidget* { return new zv::audio::CAudioRecordUI; });
    // These registrations take the same window, so every name and route they add lands in the one
    // table that the lambdas above fill.
    addProfileHandlers(wnd);
    addHeadsetHandlers(wnd);
    addMouseHandlers(wnd);
    addKeyboardHandlers(wnd);
    // Panels register here as they are built.
}

} // namespace zv::app
