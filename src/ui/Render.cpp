/*
 * Painting helpers on QPainter for 0xAARRGGBB colours and skin images. An image name is resolved
 * through the resource manager to an absolute path, which also keys the global QPixmapCache, so
 * repeated draws of one image reuse one pixmap. The helpers that change pen, brush, font or render
 * hints save and restore the painter. DrawImage restores only the opacity it multiplied.
 */
#include "ui/Render.h"

#include "ui/Resource.h"

#include <QPainterPath>
#include <QPixmapCache>

namespace zv::ui::CRenderEngine {

QColor ToQColor(std::uint32_t argb) {
    // Unpacks 0xAARRGGBB: 0x80FF0000 gives red 255, green 0, blue 0, alpha 128.
    return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

std::uint32_t FromQColor(const QColor& c) {
    // QColor::rgba returns the same 0xAARRGGBB layout, so this round-trips with ToQColor.
    return c.rgba();
}

void DrawColor(QPainter& p, const QRect& rc, std::uint32_t argb) {
    p.fillRect(rc, ToQColor(argb));
}

void DrawGradient(QPainter& p, const QRect& rc, std::uint32_t argb1, std::uint32_t argb2, bool vertical) {
    // Runs from the top edge to the bottom edge when vertical, otherwise from the left edge to the
    // right edge.
    QLinearGradient g(rc.topLeft(), vertical ? rc.bottomLeft() : rc.topRight());
    g.setColorAt(0, ToQColor(argb1));
    g.setColorAt(1, ToQColor(argb2));
    p.fillRect(rc, g);
}

QPixmap LoadImage(const QString& image) {
    if (image.isEmpty()) return {};
    const QString path = CResourceManager::Instance().GetResourceFile(image);
    QPixmap pm;
    if (QPixmapCache::find(path, &pm)) return pm;
    // A pixmap that fails to load is not cached, so the file is tried again on the next call.
    if (pm.load(path)) QPixmapCache::insert(path, pm);
    return pm;
}

bool DrawImage(QPainter& p, const QRect& rc, const QString& image, const QRect& source, int corner,
               double opacity) {
    const QPixmap pm = LoadImage(image);
    if (pm.isNull()) return false;
    // An invalid source rectangle, such as the default QRect, means the whole image.
    const QRect src = source.isValid() ? source : pm.rect();
    const double old = p.opacity();
    // Multiplies into the painter's current opacity rather than replacing it.
    p.setOpacity(old * opacity);
    // The corner is capped at half of each side of both the source and the target, so opposite
    // corners never overlap; corner 10 on a 12-pixel-high source becomes 6.
    const int c = std::min({corner, src.width() / 2, src.height() / 2, rc.width() / 2, rc.height() / 2});
    if (c <= 0) {
        p.drawPixmap(rc, pm, src);
    } else {
        // Nine parts: corners kept, edges and middle stretched.
        const int xs[] = {src.left(), src.left() + c, src.right() + 1 - c, src.right() + 1};
        const int ys[] = {src.top(), src.top() + c, src.bottom() + 1 - c, src.bottom() + 1};
        // Destination boundaries in the same form; corner pieces keep their size c, while edge and
        // middle pieces stretch to fill the rest.
        const int xd[] = {rc.left(), rc.left() + c, rc.right() + 1 - c, rc.right() + 1};
        const int yd[] = {rc.top(), rc.top() + c, rc.bottom() + 1 - c, rc.bottom() + 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                p.drawPixmap(QRect(QPoint(xd[i], yd[j]), QPoint(xd[i + 1] - 1, yd[j + 1] - 1)), pm,
                             QRect(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1)));
    }
    p.setOpacity(old);
    return true;
}

void DrawRect(QPainter& p, const QRect& rc, int size, std::uint32_t argb, int radius) {
    if (size <= 0) return;
    p.save();
    QPen pen(ToQColor(argb), size);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so the rectangle is inset by half the width to keep the
    // whole stroke inside rc; size 4 on a 100×50 rect strokes a 96×46 path starting at (2,2).
    const qreal half = size / 2.0;
    const QRectF r = QRectF(rc).adjusted(half, half, -half, -half);
    if (radius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
    p.restore();
}

void DrawLine(QPainter& p, QPoint from, QPoint to, int size, std::uint32_t argb) {
    p.save();
    p.setPen(QPen(ToQColor(argb), size));
    p.drawLine(from, to);
    p.restore();
}

void DrawCircle(QPainter& p, const QRectF& rc, std::uint32_t fill, std::uint32_t border, qreal borderSize) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ToQColor(fill));
    if (borderSize > 0)
        p.setPen(QPen(ToQColor(border), borderSize));
    else
        p.setPen(Qt::NoPen);
    // The same half-width inset keeps the border inside rc; with no border the ellipse fills rc
    // exactly.
    p.drawEllipse(rc.adjusted(borderSize / 2, borderSize / 2, -borderSize / 2, -borderSize / 2));
    p.restore();
}

void DrawText(QPainter& p, const QRect& rc, const QString& text, std::uint32_t argb, int flags, int pixelSize,
              bool bold) {
    p.save();
    QFont f = p.font();
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    if (bold) f.setBold(true);
    p.setFont(f);
    p.setPen(ToQColor(argb));
    p.drawText(rc, flags, text);
    p.restore();
}

} // namespace zv::ui::CRenderEngine
