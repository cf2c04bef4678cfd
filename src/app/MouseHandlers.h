#pragma once
// The mouse page's handlers on the main window: DPI stages, report rate, pointer settings, the
// drawing's pages, and the desktop's own mouse and keyboard settings ("windowdeviceset_").

namespace zv::app {

class CMainWnd;

void addMouseHandlers(CMainWnd& wnd);

} // namespace zv::app
