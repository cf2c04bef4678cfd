/*
 * Rubber-band selection over CDeviceKeyButtonUI children. A press arrives either on the panel
 * itself or, through an event filter installed on each button, on a button. Both routes go through
 * BeginPress, MoveBand and EndBand, which share the origin, the drag flag and the add flag. A
 * press becomes a drag only after moving the platform drag distance. Only a finished drag or a
 * plain click on the bare panel changes the selection and sends "click_select_end". CancelPress
 * resets the press state on release, on hide and when selection is turned off.
 */
#include "controls/SelectPanel.h"

#include "controls/DeviceKeyButton.h"
#include "ui/Controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStyleOption>

namespace zv::controls {

CSelectPanelUI::CSelectPanelUI(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, true);
}

CSelectPanelUI::~CSelectPanelUI() = default;

QList<CDeviceKeyButtonUI*> CSelectPanelUI::Buttons() const {
    return findChildren<CDeviceKeyButtonUI*>();
}

QList<CDeviceKeyButtonUI*> CSelectPanelUI::SelectedButtons() const {
    QList<CDeviceKeyButtonUI*> selected;
    for (CDeviceKeyButtonUI* b : Buttons())
        if (b->IsKeySelected()) selected << b;
    return selected;
}

void CSelectPanelUI::ClearSelection() {
    for (CDeviceKeyButtonUI* b : Buttons()) b->SetKeySelected(false);
}

void CSelectPanelUI::SetSelectionEnabled(bool enabled) {
    // Turning selection off also drops any press in progress and deselects every button.
    m_enabled = enabled;
    if (!enabled) {
        CancelPress();
        ClearSelection();
    }
}

void CSelectPanelUI::SelectArea(const QRect& area, bool add) {
    // Buttons are compared in panel coordinates. Hidden or disabled buttons are never selected,
    // and unless add is set they are deselected. An empty area intersects nothing, so with add
    // false it clears the whole selection and sends a count of 0.
    const QRect band = area.normalized();
    for (CDeviceKeyButtonUI* b : Buttons()) {
        const QRect place(b->mapTo(this, QPoint(0, 0)), b->size());
        const bool covered = b->isVisibleTo(this) && b->isEnabled() && place.intersects(band);
        if (covered)
            b->SetKeySelected(true);
        else if (!add)
            b->SetKeySelected(false);
    }
    zv::ui::SendNotify(this, QStringLiteral("click_select_end"),
                       static_cast<zv::ui::WPARAM>(SelectedButtons().size()));
}

void CSelectPanelUI::WatchButtons() {
    for (CDeviceKeyButtonUI* b : Buttons()) {
        // The property marks a button as already filtered, so repeated calls from show and child
        // events install the filter only once per button.
        if (b->property("zv_bandWatched").toBool()) continue;
        b->installEventFilter(this);
        b->setProperty("zv_bandWatched", true);
    }
}

void CSelectPanelUI::BeginPress(const QPoint& panelPos, bool add) {
    m_origin = panelPos;
    m_pressed = true;
    m_dragging = false;
    m_add = add;
}

void CSelectPanelUI::MoveBand(const QPoint& panelPos) {
    if (!m_dragging) {
        // Until the pointer has moved the drag distance (Manhattan length), the press may still be
        // a click and no band appears.
        if ((panelPos - m_origin).manhattanLength() < QApplication::startDragDistance()) return;
        m_dragging = true;
        // The press began on a button: it is no click any more.
        if (m_pressedButton) m_pressedButton->setDown(false);
        // The band is created on the first drag and reused after that; CancelPress only hides it.
        if (!m_band) m_band = new QRubberBand(QRubberBand::Rectangle, this);
    }
    m_band->setGeometry(QRect(m_origin, panelPos).normalized());
    m_band->show();
    m_band->raise();
}

void CSelectPanelUI::EndBand(const QPoint& panelPos) {
    // Both flags are copied before CancelPress clears them. CancelPress leaves m_origin alone, so
    // it still holds the band's start.
    const bool dragged = m_dragging;
    const bool add = m_add;
    CancelPress();
    if (dragged)
        SelectArea(QRect(m_origin, panelPos), add);
    else if (!add) // a click on the panel's own surface clears the selection
        SelectArea(QRect(), false);
}

void CSelectPanelUI::CancelPress() {
    m_pressed = false;
    m_dragging = false;
    m_pressedButton = nullptr;
    if (m_band) m_band->hide();
}

void CSelectPanelUI::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_enabled) return QWidget::mousePressEvent(event);
    WatchButtons();
    m_pressedButton = nullptr;
    // Holding Ctrl or Shift when pressing makes the band add to the current selection instead of
    // replacing it.
    BeginPress(event->position().toPoint(), event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
    event->accept();
}

void CSelectPanelUI::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) return QWidget::mouseMoveEvent(event);
    MoveBand(event->position().toPoint());
    event->accept();
}

void CSelectPanelUI::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // A release that a button let through after a band drag was already handled there.
    if (m_pressedButton) return;
    EndBand(event->position().toPoint());
    event->accept();
}

bool CSelectPanelUI::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<CDeviceKeyButtonUI*>(watched);
    // Only events on key buttons are handled, and none while selection is off.
    if (!button || !m_enabled) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            BeginPress(button->mapTo(this, me->position().toPoint()),
                       me->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
            m_pressedButton = button;
        }
        break; // the button still gets its press: a press without a drag stays a click
    }
    case QEvent::MouseMove: {
        if (!m_pressed || m_pressedButton != button) break;
        MoveBand(button->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
        if (m_dragging) return true; // the button must not take itself for pressed again
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Events from any button other than the one that took the press are ignored.
        if (!m_pressed || m_pressedButton != button || me->button() != Qt::LeftButton) break;
        if (m_dragging) {
            const QPoint end = button->mapTo(this, me->position().toPoint());
            button->setDown(false); // released while not down: no click
            EndBand(end);
        } else {
            // A release without a drag is an ordinary click for the button, and the panel simply
            // forgets the press.
            CancelPress();
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void CSelectPanelUI::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // Buttons added after the panel is shown get their filter once they have been polished.
    if (event->type() == QEvent::ChildPolished) WatchButtons();
}

void CSelectPanelUI::showEvent(QShowEvent* event) {
    WatchButtons();
    QWidget::showEvent(event);
}

void CSelectPanelUI::hideEvent(QHideEvent* event) {
    CancelPress(); // a page switched away mid-drag leaves no band behind
    QWidget::hideEvent(event);
}

void CSelectPanelUI::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    // Drawing the style's PE_Widget primitive lets style sheets paint the panel's background.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

} // namespace zv::controls
