#pragma once
// The headset page's audio panels on the main window: equaliser, custom equalisers, microphone,
// monitoring and voice effect, with their message boxes.

namespace zv::app {

class CMainWnd;

// Registers the panels' element names and routes.
void addHeadsetHandlers(CMainWnd& wnd);

} // namespace zv::app
