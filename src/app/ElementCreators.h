#pragma once
// The element names of the skins that the main window resolves to the program's controls
// ("SelectPanel", "DeviceKeyButton", ...). Each feature adds its names here.

namespace zv::app {

class CMainWnd;

// Registers the element names with the main window; call before the window is created.
void addElementCreators(CMainWnd& wnd);

} // namespace zv::app
