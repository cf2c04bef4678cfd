/*
 * Edits the recoil patterns of several guns one bullet at a time, keeping nothing of a pattern in
 * memory except the preview path. InitShootPanel resolves the child widgets by name and restores
 * unreadable user documents from the factory folder, so the folders must be set before it runs.
 * Every display reads the selected gun's document from disk again, and SaveBullet writes the
 * fields straight back. showPattern turns a document into a cumulative path of points, and the
 * event filter paints that path onto the optional pattern view.
 */
#include "macros/ShootControl.h"

#include "profiles/JsonFile.h"
#include "ui/Controls.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace zv::macros {

namespace ui = zv::ui;

namespace {

// Indexed by ControlId, so the order and count must match the enum from kGunOption0 to kDelayEdit.
// The other gun and bullet options are found by number through option().
constexpr std::array<const char*, CShootControlUI::kControlCount> kNames{
    "shoot_gun_op_0",       "shootdate_import_btn", "shootdate_export_btn",
    "shootdate_save_btn",   "shootdate_reset_btn",  "shoot_image_display_switch",
    "bullet_edit_layout",   "bullet_select_index",  "bullet_selected_prev",
    "bullet_selected_next", "bullet_op_0",          "bullet_x_check",
    "bullet_y_check",       "bullet_x_eidt",        "bullet_y_eidt",
    "bullet_delay_eidt"};

// strtoll parses a leading base-10 number: "12abc" gives 12, and empty or non-numeric text gives
// 0.
long long fieldValue(QWidget* edit) {
    if (!edit) return 0;
    const std::string text = ui::GetText(edit).trimmed().toStdString();
    return std::strtoll(text.c_str(), nullptr, 10);
}

void showNumber(QWidget* edit, long long v) {
    if (edit) ui::SetPlainText(edit, QString::number(v));
}

} // namespace

CShootControlUI::CShootControlUI(QWidget* parent) : QWidget(parent) {}

// Looks up a numbered sibling, so prefix "bullet_op_" and 3 find "bullet_op_3"; a name not found
// yields null.
QWidget* CShootControlUI::option(const char* prefix, int i) const {
    return ui::FindSubControlByName(const_cast<CShootControlUI*>(this),
                                    QString::fromLatin1(prefix) + QString::number(i));
}

// Names that are not found leave null entries, and every use of m_controls checks for that.
void CShootControlUI::InitShootPanel() {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        m_controls[i] = ui::FindSubControlByName(this, QString::fromLatin1(kNames[i]));
    m_patternView = ui::FindSubControlByName(this, QStringLiteral("shoot_pattern_view"));
    // Routes the view's paint events through eventFilter.
    if (m_patternView) m_patternView->installEventFilter(this);
    // Without its folder the panel has no documents (and must not make any elsewhere).
    if (m_userFolder.empty()) return;
    // A document that reads as null (missing, empty or unparsable) is replaced from the factory
    // copy.
    for (int g = 0; g < m_gunCount; ++g) {
        const auto path = UserDocument(g);
        if (!zv::json::ReadJson(path).isNull()) continue;
        // A hand edit gone wrong stays recoverable beside the restored pattern.
        zv::json::KeepBrokenCopy(path);
        // ResetGun also calls SelectBullet, which clamps the initial -1 to 0, so a bullet is
        // selected and shown from here on.
        ResetGun(g);
    }
}

// This does not refresh the fields or the preview; a later SelectBullet or ShowBullet must show
// the new gun's data. Out-of-range input is clamped, so gun 7 of 4 selects 3.
void CShootControlUI::SelectGun(int gun) {
    for (int g = 0; g < m_gunCount; ++g)
        if (QWidget* o = option("shoot_gun_op_", g)) ui::SetSelected(o, false, false);
    m_gun = std::clamp(gun, 0, m_gunCount - 1);
    if (QWidget* o = option("shoot_gun_op_", m_gun)) ui::SetSelected(o, true, false);
    if (QWidget* s = m_controls[kImageSwitch]) ui::SelectItem(s, m_gun, false);
}

void CShootControlUI::SelectBullet(int bullet) {
    for (int b = 0; b < m_bulletCount; ++b)
        if (QWidget* o = option("bullet_op_", b)) ui::SetSelected(o, false, false);
    m_bullet = std::clamp(bullet, 0, m_bulletCount - 1);
    if (QWidget* o = option("bullet_op_", m_bullet)) ui::SetSelected(o, true, false);
    // The label counts from 1, so bullet 0 shows "1".
    if (QWidget* l = m_controls[kIndexLabel]) ui::SetPlainText(l, QString::number(m_bullet + 1));
    ShowBullet();
}

// Reads the file once and uses the same document for both the preview and the fields, so they
// cannot disagree.
void CShootControlUI::ShowBullet() {
    const Json::Value doc = zv::json::ReadJson(UserDocument(m_gun));
    showPattern(doc);
    const Bullet b = ReadBullet(doc, m_bullet);
    if (QWidget* x = m_controls[kXCheck]) {
        ui::SetSelected(x, b.left, false);
        ui::SetText(x, b.left ? QStringLiteral("mouse_move_to_left_text")
                              : QStringLiteral("mouse_move_to_right_text"));
    }
    if (QWidget* y = m_controls[kYCheck]) {
        ui::SetSelected(y, b.up, false);
        ui::SetText(y, b.up ? QStringLiteral("mouse_move_to_up_text")
                            : QStringLiteral("mouse_move_to_down_text"));
    }
    showNumber(m_controls[kXEdit], b.x);
    showNumber(m_controls[kYEdit], b.y);
    showNumber(m_controls[kDelayEdit], b.delay);
}

// Refuses when no bullet has been selected yet (m_bullet still -1) or when there is no folder. An
// unchecked direction box saves as right or down.
bool CShootControlUI::SaveBullet() {
    if (m_bullet < 0 || m_userFolder.empty()) return false;
    Bullet b;
    b.x = fieldValue(m_controls[kXEdit]);
    b.y = fieldValue(m_controls[kYEdit]);
    b.delay = fieldValue(m_controls[kDelayEdit]);
    b.left = m_controls[kXCheck] && ui::IsSelected(m_controls[kXCheck]);
    b.up = m_controls[kYCheck] && ui::IsSelected(m_controls[kYCheck]);
    const auto path = UserDocument(m_gun);
    Json::Value doc = zv::json::ReadJson(path);
    // A null read would be overwritten by a fresh object, so the unreadable bytes are kept first.
    if (doc.isNull()) zv::json::KeepBrokenCopy(path);
    // Only this bullet's six events are replaced; other bullets and members stay.
    SetBullet(doc, m_bullet, b);
    const bool ok = zv::json::WriteJson(path, doc);
    // Redraws from the in-memory document even when the write failed.
    showPattern(doc);
    return ok;
}

// Redisplays the selected gun's document, which is not necessarily `gun`.
CopyResult CShootControlUI::ResetGun(int gun) {
    if (m_userFolder.empty()) return CopyResult::WriteFailed;
    const CopyResult r = ResetShootDocument(m_factoryFolder, m_userFolder, gun);
    SelectBullet(m_bullet);
    return r;
}

CopyResult CShootControlUI::ImportGun(const std::filesystem::path& path) {
    if (m_userFolder.empty()) return CopyResult::WriteFailed;
    // Always imports into the currently selected gun.
    const CopyResult r = ImportShootDocument(path, m_userFolder, m_gun);
    SelectBullet(m_bullet);
    return r;
}

CopyResult CShootControlUI::ExportGun(const std::filesystem::path& path) const {
    return ExportShootDocument(m_userFolder, m_gun, path);
}

void CShootControlUI::ShowHorizontalDirection() {
    if (QWidget* x = m_controls[kXCheck])
        ui::SetText(x, ui::IsSelected(x) ? QStringLiteral("mouse_move_to_left_text")
                                         : QStringLiteral("mouse_move_to_right_text"));
}

void CShootControlUI::ShowVerticalDirection() {
    if (QWidget* y = m_controls[kYCheck])
        ui::SetText(y, ui::IsSelected(y) ? QStringLiteral("mouse_move_to_up_text")
                                         : QStringLiteral("mouse_move_to_down_text"));
}

void CShootControlUI::showPattern(const Json::Value& doc) {
    // Each bullet moves the aim by its correction: left and up are negative.
    m_path.assign(1, QPointF(0, 0));
    QPointF at(0, 0);
    for (int b = 0; b < m_bulletCount; ++b) {
        const Bullet bullet = ReadBullet(doc, b);
        // the mouse moves by the low byte of each value, as it is sent
        const double x = static_cast<double>(bullet.x & 0xff);
        const double y = static_cast<double>(bullet.y & 0xff);
        // Positive y points down, as Qt's y does, so upward corrections climb toward the top of
        // the view.
        at += QPointF(bullet.left ? -x : x, bullet.up ? -y : y);
        m_path.push_back(at);
    }
    if (m_patternView) m_patternView->update();
}

bool CShootControlUI::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the paint event, so the view's own painting does not run over the
    // drawing.
    if (watched == m_patternView && event->type() == QEvent::Paint) {
        paintPattern(m_patternView);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CShootControlUI::paintPattern(QWidget* view) {
    QPainter p(view);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(view->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(0x23, 0x29, 0x35));
    p.setBrush(QColor(0x12, 0x15, 0x1C));
    p.drawRoundedRect(area, 8, 8);
    // Before the first showPattern the path is empty, and only the background is drawn.
    if (m_path.size() < 2) return;
    // The bounds start at zero, so the origin always lies inside the scaled area.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const QPointF& q : m_path) {
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
        maxY = std::max(maxY, q.y());
    }
    // One scale for both directions, centred across, the first bullet at the top.
    const QRectF inner = area.adjusted(14, 12, -14, -12);
    // Example: inner 200×100, x from -20 to 40 (60) and y from 0 to 200 give min(3.33, 0.5) = 0.5.
    // The floor of 1.0 avoids dividing by zero when all points share a coordinate.
    const double s =
        std::min(inner.width() / std::max(maxX - minX, 1.0), inner.height() / std::max(maxY - minY, 1.0));
    // Puts the midpoint of the x range on the inner centre.
    const double left = inner.center().x() - (minX + maxX) / 2 * s;
    // Maps minY to the inner top edge, so the origin sits at the top whenever no point goes
    // higher.
    const double top = inner.top() - minY * s;
    auto place = [&](const QPointF& q) { return QPointF(left + q.x() * s, top + q.y() * s); };
    p.setPen(QPen(QColor(0x2A, 0x30, 0x3C), 1, Qt::DashLine));
    // A dashed vertical guide through the starting point's x.
    p.drawLine(QPointF(place(QPointF(0, 0)).x(), inner.top()),
               QPointF(place(QPointF(0, 0)).x(), inner.bottom()));
    QPainterPath line(place(m_path.front()));
    for (std::size_t i = 1; i < m_path.size(); ++i) line.lineTo(place(m_path[i]));
    p.setPen(QPen(QColor(0x00, 0xA0, 0xFF, 110), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    for (std::size_t i = 1; i < m_path.size(); ++i) {
        // Point 0 is the origin, so point i belongs to bullet i-1. The selected bullet is drawn
        // larger and white.
        const bool selected = static_cast<int>(i) - 1 == m_bullet;
        p.setBrush(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0xA0, 0xFF));
        p.drawEllipse(place(m_path[i]), selected ? 4.0 : 2.2, selected ? 4.0 : 2.2);
    }
}

} // namespace zv::macros
