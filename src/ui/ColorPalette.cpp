/*
 * A colour picker widget that holds the selection as hue, saturation and value floats, each
 * between 0 and 1. The hue wheel is drawn once into the cached m_wheel image, with the value fixed
 * at 1, and rebuilt when the size or strip height changes. paintEvent darkens that image by the
 * current value, then draws the marker, the brightness strip and a swatch. A press picks either
 * the wheel or the strip as the drag target. Moves and the release then go through PickAt, which
 * sends "colorchanged" only when the resulting colour differs from the last one sent. Lengths are
 * in skin units and scaled through the window's Scale.
 */
#include "ui/ColorPalette.h"

#include "ui/Controls.h"
#include "ui/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace zv::ui {

namespace {
// In skin units, like kMargin: both are scaled through Zoom wherever they are used.
constexpr int kGap = 8; // between wheel and strip, skin units
constexpr int kMargin = 4;

// Outside a window the value is used unscaled.
int Zoom(const QWidget* w, int v) {
    const WindowImplBase* wnd = WindowOf(w);
    return wnd ? wnd->Scale(v) : v;
}

// Each component is clamped because QColor::fromHsvF expects values between 0 and 1, and the angle
// and distance arithmetic can round slightly outside that range.
QColor Hsv(float h, float s, float v) {
    return QColor::fromHsvF(std::clamp(h, 0.f, 1.f), std::clamp(s, 0.f, 1.f), std::clamp(v, 0.f, 1.f));
}
} // namespace

CColorPaletteUI::CColorPaletteUI(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 140);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize CColorPaletteUI::sizeHint() const {
    return {220, 250};
}

std::uint32_t CColorPaletteUI::GetSelectColor() const {
    // The alpha is forced to 0xFF and only the low 24 bits come from the colour. For example, h=0,
    // s=1, v=1 gives 0xFFFF0000.
    return 0xFF000000u | (Hsv(m_hue, m_saturation, m_value).rgb() & 0xFFFFFFu);
}

void CColorPaletteUI::SetSelectColor(std::uint32_t argb, bool notify) {
    // Only the red, green and blue bytes are read; the alpha byte of argb is ignored.
    const QColor c = QColor::fromRgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    float h = 0, s = 0, v = 0;
    c.getHsvF(&h, &s, &v);
    // getHsvF reports a hue of -1 for a grey colour. For example, 0xFF808080 keeps the current hue
    // and sets s=0 and v of about 0.5.
    if (h >= 0) m_hue = h; // grey keeps the hue the user had
    m_saturation = s;
    m_value = v;
    update();
    if (notify) {
        // m_lastSent is updated here, so a drag that follows does not resend this same colour.
        m_lastSent = GetSelectColor();
        SendNotify(this, "colorchanged", m_lastSent);
    }
}

void CColorPaletteUI::SetBarHeight(int height) {
    // The height is at least 4 units. The wheel is rebuilt because its diameter depends on the
    // space left above the strip.
    m_barHeight = std::max(4, height);
    RebuildWheel();
    update();
}

QRectF CColorPaletteUI::BarRect() const {
    const int bar = Zoom(this, m_barHeight);
    const int margin = Zoom(this, kMargin);
    // The strip sits at the bottom, inset by the margin. For example, a 220×250 widget at zoom 1
    // gives (4, 232, 212, 14).
    return QRectF(margin, height() - margin - bar, width() - 2 * margin, bar);
}

QRectF CColorPaletteUI::WheelRect() const {
    const int margin = Zoom(this, kMargin);
    const QRectF bar = BarRect();
    // The space above the strip, less the gap and the top margin. Continuing the example: 232 - 8
    // - 4 = 220.
    const qreal avail = bar.top() - Zoom(this, kGap) - margin;
    const qreal d = std::max<qreal>(10, std::min<qreal>(width() - 2 * margin, avail));
    // The diameter is the smaller of the free width and height, but at least 10. Continuing the
    // example: d = min(212, 220) = 212, so the wheel is centred at x=4, y=4+(220-212)/2=8.
    return QRectF((width() - d) / 2.0, margin + (avail - d) / 2.0, d, d);
}

void CColorPaletteUI::RebuildWheel() {
    const QRectF r = WheelRect();
    const qreal dpr = devicePixelRatioF();
    // The image is sized in device pixels so the wheel stays sharp on high-density screens.
    // setDevicePixelRatio below makes drawImage place it at its logical size.
    const int side = std::max(1, static_cast<int>(std::ceil(r.width() * dpr)));
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const double radius = side / 2.0;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double dx = x + 0.5 - radius;
            // y is flipped so the hue grows anticlockwise from the right-hand side. This matches
            // the cos and minus-sin placement of the marker in paintEvent and the same arithmetic
            // in PickAt.
            const double dy = radius - (y + 0.5);
            const double dist = std::hypot(dx, dy);
            if (dist > radius) continue;
            // atan2 gives -π..π, which divides to -0.5..0.5; adding 1 to negative values maps it
            // onto 0..1.
            double hue = std::atan2(dy, dx) / (2 * M_PI);
            if (hue < 0) hue += 1;
            const QColor c = Hsv(static_cast<float>(hue), static_cast<float>(dist / radius), 1.f);
            // Soft rim: one pixel of coverage fading out.
            const double cover = std::clamp(radius - dist, 0.0, 1.0);
            const int a = static_cast<int>(255 * cover);
            // The image format is premultiplied, so each pixel's colour must be scaled by its
            // alpha before it is stored.
            line[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), a));
        }
    }
    img.setDevicePixelRatio(dpr);
    m_wheel = img;
}

void CColorPaletteUI::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RebuildWheel();
}

void CColorPaletteUI::paintEvent(QPaintEvent*) {
    // The image is still null when the widget is painted before any resize event has built it.
    if (m_wheel.isNull()) RebuildWheel();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF wheel = WheelRect();

    // The wheel shows brightness too: darken it by the selected value.
    p.drawImage(wheel.topLeft(), m_wheel);
    if (m_value < 1.f) {
        p.setPen(Qt::NoPen);
        // A black ellipse with alpha (1 - v) × 255 over the wheel: for example, v = 0.5 gives 127.
        p.setBrush(QColor(0, 0, 0, static_cast<int>((1.f - m_value) * 255)));
        p.drawEllipse(wheel);
    }
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(wheel.adjusted(0.5, 0.5, -0.5, -0.5));

    // Marker of the selection on the wheel.
    const qreal radius = wheel.width() / 2.0;
    const qreal angle = m_hue * 2 * M_PI;
    const QPointF centre = wheel.center();
    // The marker sits at the saturation's fraction of the radius, at the hue's angle, with y
    // flipped as in RebuildWheel.
    const QPointF mark(centre.x() + std::cos(angle) * m_saturation * radius,
                       centre.y() - std::sin(angle) * m_saturation * radius);
    // The marker radius is at least 4 pixels, whatever the zoom.
    const qreal mr = std::max<qreal>(4, Zoom(this, 6));
    p.setBrush(Hsv(m_hue, m_saturation, m_value));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(mark, mr, mr);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mark, mr + 1.5, mr + 1.5);

    // Brightness strip: black to the full colour, with a swatch of the selection at its end.
    const QRectF bar = BarRect();
    // The swatch is twice the bar height wide; the strip takes what is left minus the gap. For
    // example, a 212×14 bar gives a 28-wide swatch and a 212 - 28 - 8 = 176-wide strip.
    const qreal swatchW = bar.height() * 2;
    const QRectF strip(bar.left(), bar.top(), bar.width() - swatchW - Zoom(this, kGap), bar.height());
    const QRectF swatch(strip.right() + Zoom(this, kGap), bar.top(), swatchW, bar.height());
    QLinearGradient g(strip.topLeft(), strip.topRight());
    g.setColorAt(0, Qt::black);
    g.setColorAt(1, Hsv(m_hue, m_saturation, 1.f));
    QPainterPath stripPath;
    stripPath.addRoundedRect(strip, bar.height() / 2, bar.height() / 2);
    p.fillPath(stripPath, g);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.drawPath(stripPath);
    const qreal tx = strip.left() + m_value * strip.width();
    // The thumb's centre is clamped by its radius (bar height / 2 + 1, so 8 for a 14-high bar),
    // which keeps it inside the strip's rounded ends at values 0 and 1.
    const qreal tr = bar.height() / 2.0 + 1;
    p.setBrush(Hsv(m_hue, m_saturation, m_value));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QPointF(std::clamp(tx, strip.left() + tr, strip.right() - tr), strip.center().y()), tr, tr);
    QPainterPath swatchPath;
    swatchPath.addRoundedRect(swatch, 3, 3);
    p.fillPath(swatchPath, Hsv(m_hue, m_saturation, m_value));
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.drawPath(swatchPath);
}

void CColorPaletteUI::PickAt(QPointF pos, bool notify) {
    if (m_drag == Drag::Wheel) {
        const QRectF wheel = WheelRect();
        const double dx = pos.x() - wheel.center().x();
        const double dy = wheel.center().y() - pos.y();
        double hue = std::atan2(dy, dx) / (2 * M_PI);
        if (hue < 0) hue += 1;
        m_hue = static_cast<float>(hue);
        // Clamped because a press may land up to 2 pixels outside the wheel (see mousePressEvent),
        // where the distance exceeds the radius.
        m_saturation = static_cast<float>(std::clamp(std::hypot(dx, dy) / (wheel.width() / 2.0), 0.0, 1.0));
        if (m_value <= 0.f) m_value = 1.f; // picking a hue on a black wheel would show nothing
    } else if (m_drag == Drag::Bar) {
        const QRectF bar = BarRect();
        const qreal swatchW = bar.height() * 2;
        const qreal stripW = bar.width() - swatchW - Zoom(this, kGap);
        // The value is the pointer's fraction of the strip's width, clamped to 0..1. The width is
        // at least 1 so a tiny widget never divides by zero. The swatch and gap widths match
        // paintEvent.
        m_value =
            static_cast<float>(std::clamp((pos.x() - bar.left()) / std::max<qreal>(1, stripW), 0.0, 1.0));
    }
    update();
    const std::uint32_t c = GetSelectColor();
    // Only a real change is sent, so a drag that keeps the same colour sends nothing more.
    if (notify && c != m_lastSent) {
        m_lastSent = c;
        SendNotify(this, "colorchanged", c);
    }
}

void CColorPaletteUI::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) return QWidget::mousePressEvent(event);
    const QPointF pos = event->position();
    const QRectF wheel = WheelRect();
    // The wheel accepts presses up to 2 pixels past its rim, and the strip takes presses up to 4
    // pixels above or below it. Anything else goes to QWidget.
    if (std::hypot(pos.x() - wheel.center().x(), pos.y() - wheel.center().y()) <= wheel.width() / 2.0 + 2)
        m_drag = Drag::Wheel;
    else if (BarRect().adjusted(0, -4, 0, 4).contains(pos))
        m_drag = Drag::Bar;
    else
        return QWidget::mousePressEvent(event);
    // The current colour becomes the baseline, so the press itself notifies only if it changes the
    // colour.
    m_lastSent = GetSelectColor();
    PickAt(pos, true);
}

void CColorPaletteUI::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag != Drag::None)
        PickAt(event->position(), true);
    else
        QWidget::mouseMoveEvent(event);
}

void CColorPaletteUI::mouseReleaseEvent(QMouseEvent* event) {
    if (m_drag != Drag::None) {
        // The release point is picked one last time before the drag ends, so the final position is
        // not lost.
        PickAt(event->position(), true);
        m_drag = Drag::None;
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}

} // namespace zv::ui
