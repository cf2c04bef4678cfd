#pragma once
// Drawing helpers for custom controls (inside paintEvent). Colours are 0xAARRGGBB; images are
// skin-relative paths, cached.

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>

namespace zv::ui::CRenderEngine {

QColor ToQColor(std::uint32_t argb);
std::uint32_t FromQColor(const QColor& c);

// Fills `rc` with a colour (alpha blended).
void DrawColor(QPainter& p, const QRect& rc, std::uint32_t argb);
void DrawGradient(QPainter& p, const QRect& rc, std::uint32_t argb1, std::uint32_t argb2, bool vertical);
// Draws a skin image scaled into `rc`; `source` picks a part of the image (empty = whole).
// `corner` keeps that many pixels of each edge unscaled (nine-patch). false when missing.
bool DrawImage(QPainter& p, const QRect& rc, const QString& image, const QRect& source = {}, int corner = 0,
               double opacity = 1.0);
// A rectangle outline of `size` pixels inside `rc`, optionally with rounded corners.
void DrawRect(QPainter& p, const QRect& rc, int size, std::uint32_t argb, int radius = 0);
void DrawLine(QPainter& p, QPoint from, QPoint to, int size, std::uint32_t argb);
void DrawCircle(QPainter& p, const QRectF& rc, std::uint32_t fill, std::uint32_t border = 0,
                qreal borderSize = 0);
// Text in `rc` with Qt alignment flags; a pixel size <= 0 keeps the painter's font.
void DrawText(QPainter& p, const QRect& rc, const QString& text, std::uint32_t argb,
              int flags = Qt::AlignCenter, int pixelSize = 0, bool bold = false);
// A cached pixmap of a skin image (null when missing).
QPixmap LoadImage(const QString& image);

} // namespace zv::ui::CRenderEngine
