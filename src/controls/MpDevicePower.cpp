/*
 * Draws a device's power state from a raw status block. FindControls looks up the named skin
 * children once and caches them. SetKind records the panel kind, which decides whether the
 * wireless logo and the phone are shown. ShowStatus decodes the block into the gauge, the
 * percentage text, the charging image and the phone image. A left click released inside the panel
 * is passed on as a "selectchanged" notification.
 */
#include "controls/MpDevicePower.h"

#include "ui/Controls.h"

#include <QMouseEvent>

#include <algorithm>
#include <array>

namespace zv::controls {

CMpDevicePowerUI::CMpDevicePowerUI(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, true);
}

bool CMpDevicePowerUI::FindControls() {
    // Once all five status controls have been found the lookup is not repeated, but a failed
    // lookup is retried on every call. The layout is looked up here but is not required for
    // success.
    if (m_found) return true;
    using zv::ui::FindSubControlByName;
    m_valueLabel = FindSubControlByName(this, QStringLiteral("device_power_value"));
    m_wirelessLogo = FindSubControlByName(this, QStringLiteral("device_wuxian_logo"));
    m_progress = FindSubControlByName(this, QStringLiteral("device_Power_progress"));
    m_status = FindSubControlByName(this, QStringLiteral("device_power_status"));
    m_phone = FindSubControlByName(this, QStringLiteral("device_phone_type"));
    m_layout = FindSubControlByName(this, QStringLiteral("device_power_Layout"));
    m_found = m_valueLabel && m_wirelessLogo && m_progress && m_status && m_phone;
    return m_found;
}

void CMpDevicePowerUI::SetKind(int kind, int value) {
    m_kind = kind;
    m_value = value;
    // Only the charging pad has a phone to show.
    if (FindControls()) zv::ui::SetVisible(m_phone, kind == kMousePad);
}

void CMpDevicePowerUI::ShowPowerLayout(bool show) {
    // ShowPowerLayout does not depend on the five status controls, so it looks up the layout on
    // its own.
    if (!m_layout) m_layout = zv::ui::FindSubControlByName(this, QStringLiteral("device_power_Layout"));
    if (m_layout) zv::ui::SetVisible(m_layout, show);
}

void CMpDevicePowerUI::ShowStatus(const std::uint8_t* bytes, int length) {
    if (!FindControls()) return;
    std::array<std::uint8_t, 64> s{};
    // The block is copied into a zeroed 64-byte buffer, so a short or null block reads its missing
    // bytes as 0. For example, a 2-byte block gives link byte 0 and so counts as not wireless.
    if (bytes && length > 0) std::copy_n(bytes, std::min<int>(length, int(s.size())), s.begin());

    // A level above 100 is no percentage: show it as full rather than a bar the gauge cannot draw.
    const int level = std::min<int>(s[0], 100);
    // The gauge takes the uncharged share: a charge of 73 sets it to 27 and the label to "73%".
    zv::ui::SetValue(m_progress, 100 - level, false);
    zv::ui::SetPlainText(m_valueLabel, QStringLiteral("%1%").arg(level));

    m_wireless = s[3] != 0;
    if (m_kind == kMouse) zv::ui::SetVisible(m_wirelessLogo, m_wireless);

    // Charging state byte: 0 and 2 keep the gauge visible, each with its own image. State 1 hides
    // the gauge only when the link is wireless and picks the wireless or wired charging image.
    switch (s[1]) {
    case 0:
        zv::ui::SetVisible(m_progress, true);
        zv::ui::SetBkImage(m_status, QStringLiteral("file='power/powered.png'"));
        break;
    case 1:
        zv::ui::SetVisible(m_progress, !m_wireless);
        zv::ui::SetBkImage(m_status, m_wireless ? QStringLiteral("file='power/wuxian_powering.png'")
                                                : QStringLiteral("file='power/powering.png'"));
        break;
    case 2:
        zv::ui::SetVisible(m_progress, true);
        zv::ui::SetBkImage(m_status, QStringLiteral("file='power/power.png'"));
        break;
    default: break; // unknown state: the panel keeps what it shows
    }

    if (m_kind == kMousePad) {
        static const char* const kPhones[] = {"Phone_type_no_device", "Phone_type_iphone",
                                              "Phone_type_samsung", "Phone_type_other"};
        // Types 1 to 3 pick their own name; 0 and any other value give the no-device name, so 7
        // gives Phone_type_no_device. The name serves as both the tooltip and the image file name.
        const int type = s[5] >= 1 && s[5] <= 3 ? s[5] : 0;
        const QString name = QString::fromLatin1(kPhones[type]);
        zv::ui::SetToolTip(m_phone, name);
        zv::ui::SetBkImage(m_phone, QStringLiteral("file='power/%1.png'").arg(name));
    }
}

void CMpDevicePowerUI::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release that is still over the panel counts, so moving off the panel
    // before releasing sends nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        zv::ui::SendNotify(this, QStringLiteral("selectchanged"), 1);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace zv::controls
