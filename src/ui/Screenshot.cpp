/*
 * Grabs a widget into an image. A hidden top-level window is shown for the grab with
 * WA_DontShowOnScreen, so it is laid out and painted without appearing, then hidden again with the
 * attribute's earlier value restored. SaveScreenshot creates the target folder before writing the
 * PNG.
 */
#include "ui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QWidget>

namespace zv::ui {

QImage RenderWidget(QWidget* widget) {
    if (!widget) return {};
    const bool wasHidden = !widget->isVisible();
    const bool hadFlag = widget->testAttribute(Qt::WA_DontShowOnScreen);
    // Only a hidden window is shown this way; a hidden child widget is grabbed as it is.
    if (wasHidden && widget->isWindow()) {
        widget->setAttribute(Qt::WA_DontShowOnScreen, true);
        widget->show();
    }
    widget->ensurePolished();
    if (QLayout* l = widget->layout()) l->activate();
    // Delivers the layout requests posted by show and activate, then any other pending events, so
    // the grab sees the final geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const QImage image = widget->grab().toImage();
    if (wasHidden && widget->isWindow()) {
        widget->hide();
        widget->setAttribute(Qt::WA_DontShowOnScreen, hadFlag);
    }
    return image;
}

bool SaveScreenshot(QWidget* widget, const QString& pngPath) {
    const QImage image = RenderWidget(widget);
    if (image.isNull()) return false;
    const QFileInfo info(pngPath);
    if (!QDir().mkpath(info.absolutePath())) return false;
    return image.save(pngPath, "PNG");
}

} // namespace zv::ui
