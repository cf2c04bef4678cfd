#pragma once
// The main window's side of the profile panels: their buttons, the message boxes and the profile
// switch that makes another profile the device's current one.

class QWidget;

namespace zv::devices {
class CZentroviUSBDevice;
}
namespace zv::profiles {
class CDeviceProfileUI;
}

namespace zv::app {

class CMainWnd;

// Element "DeviceProfile" and the routes of the panels' controls.
void addProfileHandlers(CMainWnd& wnd);

// The panel kind of a kind-table row (0 mouse, 1 keyboard, 2 mouse pad, 3 headset); 0 for others.
int profilePanelKind(int kindIndex);

// After a page is built: the panel loads the kind's list and the device takes the current profile.
void attachProfilePanel(zv::devices::CZentroviUSBDevice& device);

// The page's profile panel; nullptr when the page has none.
zv::profiles::CDeviceProfileUI* profilePanelOf(zv::devices::CZentroviUSBDevice& device);

// The profile switch: the panel's selected profile becomes the device's current one, the device
// loads it and writes it.
void switchProfile(CMainWnd& wnd, zv::devices::CZentroviUSBDevice& device,
                   zv::profiles::CDeviceProfileUI& panel);

} // namespace zv::app
