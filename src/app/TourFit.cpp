#include "app/MainWnd.h"
#include "app/Tour.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

namespace zv::app {

void fitMainWindow(CMainWnd& main) {
    for (QWidget* w : main.findChildren<QWidget*>()) {
        if (w->layout()) w->layout()->invalidate();
        w->updateGeometry();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (main.layout()) main.layout()->activate();
    main.resize(main.Scale(CMainWnd::kWindowWidth), main.Scale(CMainWnd::kWindowHeight));
}

} // namespace zv::app
