/*
 * A push button painted as one lighting element of a device image: a key, an LED, a bar, a zone or
 * the logo mark, chosen by its "shape" property. Callers set the LED colour, brightness and
 * selection, and each real change schedules a repaint. paintEvent draws the shape in the
 * brightness-scaled colour, then the legend, then a selection or hover outline. Key and LED
 * numbers are read back from the button's name or user data.
 */
#include "controls/DeviceKeyButton.h"

#include "ui/Controls.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace zv::controls {

namespace {

// n of "prefix" + n, -1 when the text has another form.
int TrailingIndex(const QString& text, QLatin1StringView prefix) {
    // "key_12" gives 12, while "key_", "key_x" and "key_-3" give -1.
    if (!text.startsWith(prefix) || text.size() == prefix.size()) return -1;
    bool ok = false;
    const int n = text.mid(prefix.size()).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

} // namespace

CDeviceKeyButtonUI::CDeviceKeyButtonUI(QWidget* parent) : QPushButton(parent) {
    // The button never takes keyboard focus. WA_Hover makes entering and leaving repaint, so the
    // hot look follows the mouse.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, true);
}

void CDeviceKeyButtonUI::SetLedColour(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                      std::uint8_t brightness) {
    // An unchanged colour causes no repaint. m_changed stays set until the next paintEvent clears
    // it.
    if (r == m_r && g == m_g && b == m_b && brightness == m_brightness) return;
    m_r = r;
    m_g = g;
    m_b = b;
    m_brightness = brightness;
    m_changed = true;
    update();
}

void CDeviceKeyButtonUI::SetLedColourValue(std::uint32_t value, std::uint8_t brightness) {
    // The packed value has red in bits 0..7, blue in bits 8..15 and green in bits 16..23, so
    // 0x00FF0000 gives green 255.
    SetLedColour(static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 16) & 0xFF),
                 static_cast<std::uint8_t>((value >> 8) & 0xFF), brightness);
}

QColor CDeviceKeyButtonUI::ShownColour() const {
    // Each channel is scaled by brightness / 256: 255 at brightness 128 gives 127, and at
    // brightness 255 gives 254.
    return QColor((m_r * m_brightness) >> 8, (m_g * m_brightness) >> 8, (m_b * m_brightness) >> 8);
}

void CDeviceKeyButtonUI::SetKeySelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

int CDeviceKeyButtonUI::KeyIndex() const {
    return TrailingIndex(objectName(), QLatin1StringView("key_"));
}

int CDeviceKeyButtonUI::LedIndex() const {
    // A "light_N" user data wins over the object name, so a button named for its key can still
    // name its LED.
    const int fromData = TrailingIndex(zv::ui::GetUserData(const_cast<CDeviceKeyButtonUI*>(this)),
                                       QLatin1StringView("light_"));
    return fromData >= 0 ? fromData : TrailingIndex(objectName(), QLatin1StringView("light_"));
}

CDeviceKeyButtonUI::Shape CDeviceKeyButtonUI::GetShape() const {
    const QString s = property("shape").toString();
    if (s.compare(QLatin1String("led"), Qt::CaseInsensitive) == 0) return Shape::Led;
    if (s.compare(QLatin1String("zone"), Qt::CaseInsensitive) == 0) return Shape::Zone;
    if (s.compare(QLatin1String("bar"), Qt::CaseInsensitive) == 0) return Shape::Bar;
    if (s.compare(QLatin1String("logo"), Qt::CaseInsensitive) == 0) return Shape::Logo;
    // Matching ignores case; an absent or unknown value draws a key.
    return Shape::Key;
}

QString CDeviceKeyButtonUI::ToolTipKey() const {
    const QVariant key = property("zv_tipKey");
    // A set zv_tipKey property, even an empty one, replaces the plain tooltip.
    return key.isValid() ? key.toString() : toolTip();
}

QSize CDeviceKeyButtonUI::sizeHint() const {
    return {32, 32};
}

void CDeviceKeyButtonUI::paintEvent(QPaintEvent*) {
    m_changed = false;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!isEnabled()) p.setOpacity(0.35);
    const QColor lit = ShownColour();
    const bool hot = underMouse() || isDown();
    const QColor accent(0x00, 0xA0, 0xFF);
    // The one-pixel inset keeps 1 and 2 pixel outlines from being clipped. unit, the shorter side,
    // sizes every shape so it stays round or square in a non-square button.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal unit = std::min(r.width(), r.height());

    switch (GetShape()) {
    case Shape::Led: {
        const QPointF c = r.center();
        // A value of 8 or less counts as unlit: no glow, and a dark fill and border.
        if (lit.value() > 8) {
            QRadialGradient glow(c, unit / 2);
            glow.setColorAt(0.0, QColor(lit.red(), lit.green(), lit.blue(), 200));
            glow.setColorAt(0.45, QColor(lit.red(), lit.green(), lit.blue(), 90));
            glow.setColorAt(1.0, QColor(lit.red(), lit.green(), lit.blue(), 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(c, unit / 2, unit / 2);
        }
        p.setBrush(lit.value() > 8 ? lit : QColor(0x1A, 0x1E, 0x27));
        p.setPen(QPen(lit.value() > 8 ? lit.lighter(160) : QColor(0x3A, 0x41, 0x50), 1));
        p.drawEllipse(c, unit / 3.4, unit / 3.4);
        break;
    }
    case Shape::Logo: {
        // The mark, drawn in the colour of its LED.
        const qreal s = unit * 0.42;
        const QPointF c = r.center();
        QPainterPath z;
        z.moveTo(c.x() - s / 2, c.y() - s / 2);
        z.lineTo(c.x() + s / 2, c.y() - s / 2);
        z.lineTo(c.x() - s / 2, c.y() + s / 2);
        z.lineTo(c.x() + s / 2, c.y() + s / 2);
        p.setBrush(Qt::NoBrush);
        // The line width grows with size but never drops below 2.
        p.setPen(QPen(lit.value() > 8 ? lit : QColor(0x3A, 0x41, 0x50), std::max<qreal>(2, unit / 14),
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(z);
        break;
    }
    case Shape::Bar: {
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), unit / 2.5, unit / 2.5);
        break;
    }
    case Shape::Zone: {
        QColor fill = lit;
        // Zones are translucent so the image beneath shows through; hover raises the alpha from 40
        // to 70.
        fill.setAlpha(hot ? 70 : 40);
        p.setBrush(fill);
        p.setPen(QPen(lit, 1.5));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        break;
    }
    case Shape::Key: {
        const qreal radius = std::max<qreal>(3, unit / 8);
        p.setPen(QPen(QColor(0x2E, 0x34, 0x40), 1));
        p.setBrush(QColor(hot ? 0x23 : 0x1A, hot ? 0x28 : 0x1E, hot ? 0x33 : 0x27));
        p.drawRoundedRect(r, radius, radius);
        // the LED shows as a lit lower edge and a tinted legend
        QRectF edge(r.left() + 3, r.bottom() - 4, r.width() - 6, 2.5);
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawRoundedRect(edge, 1.2, 1.2);
        // A key that no longer does its factory function carries a mark in its corner.
        if (property("remapped").toBool()) {
            p.setBrush(accent);
            p.drawEllipse(QPointF(r.right() - 4.5, r.top() + 4.5), 2.2, 2.2);
        }
        break;
    }
    }

    if (!text().isEmpty()) {
        QColor textColour = GetShape() == Shape::Key ? lit.lighter(150) : QColor(0xE7, 0xEA, 0xF0);
        // On a dark LED the legend uses a fixed grey so it stays readable.
        if (GetShape() == Shape::Key && lit.value() < 60) textColour = QColor(0x8C, 0x95, 0xA8);
        p.setPen(textColour);
        // A legend a little wider than its key at some zoom is drawn smaller rather than cut.
        const QRect area = rect().adjusted(2, 0, -2, GetShape() == Shape::Key ? -3 : 0);
        QFont legend = font();
        const int wide = QFontMetrics(legend).boundingRect(area, Qt::AlignCenter, text()).width();
        if (wide > area.width() && area.width() > 0 && legend.pointSizeF() > 0)
            legend.setPointSizeF(legend.pointSizeF() * area.width() / wide);
        p.setFont(legend);
        p.drawText(area, Qt::AlignCenter, text());
    }
    // Selected or checked wins over hover. LED and logo shapes get a circle, the others a rounded
    // frame.
    if (m_selected || isChecked()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(accent, 2));
        if (GetShape() == Shape::Led || GetShape() == Shape::Logo)
            p.drawEllipse(r.center(), unit / 2 - 1, unit / 2 - 1);
        else
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
    } else if (hot) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x8C, 0x95, 0xA8), 1));
        if (GetShape() == Shape::Led || GetShape() == Shape::Logo)
            p.drawEllipse(r.center(), unit / 2 - 1, unit / 2 - 1);
        else
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

} // namespace zv::controls
