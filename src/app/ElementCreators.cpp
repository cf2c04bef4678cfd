#include "app/ElementCreators.h"

#include "app/MainWnd.h"
#include "controls/DeviceKeyButton.h"
#include "controls/MpDevicePower.h"
#include "controls/SelectPanel.h"

namespace zv::app {

void addElementCreators(CMainWnd& wnd) {
    wnd.AddElementCreator(QStringLiteral("SelectPanel"),
                          [](CMainWnd&) -> QWidget* { return new zv::controls::CSelectPanelUI; });
    wnd.AddElementCreator(QStringLiteral("DeviceKeyButton"),
                          [](CMainWnd&) -> QWidget* { return new zv::controls::CDeviceKeyButtonUI; });
    wnd.AddElementCreator(QStringLiteral("MpDevicePower"),
                          [](CMainWnd&) -> QWidget* { return new zv::controls::CMpDevicePowerUI; });
    // Device pages ("ZentroviMouseDevice", ...) and panels register here as they are built.
}

} // namespace zv::app
