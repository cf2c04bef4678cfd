#pragma once
// Renders a window (or any control tree) to a PNG, without showing it on screen.

#include <QImage>
#include <QString>

class QWidget;

namespace zv::ui {

// Lays the widget out at its current size (shown off screen when hidden) and renders it.
QImage RenderWidget(QWidget* widget);
// Renders and saves as PNG; creates the folder. false on failure.
bool SaveScreenshot(QWidget* widget, const QString& pngPath);

} // namespace zv::ui
