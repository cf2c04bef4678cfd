#pragma once
// A container of key and LED buttons in which the user drags a rubber band to select several
// buttons at once. The end of a drag sends "click_select_end" (sender: the panel, wParam: the
// number of selected buttons).

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QRubberBand;

namespace zv::controls {

class CDeviceKeyButtonUI;

class CSelectPanelUI : public QWidget {
    Q_OBJECT
public:
    explicit CSelectPanelUI(QWidget* parent = nullptr);
    ~CSelectPanelUI() override;

    // The selected buttons, in the order the panel holds them.
    QList<CDeviceKeyButtonUI*> SelectedButtons() const;
    void ClearSelection();
    // Every "DeviceKeyButton" inside the panel (nested containers included), in tree order.
    QList<CDeviceKeyButtonUI*> Buttons() const;

    // With selection off a drag selects nothing and sends nothing (clicks still reach the buttons).
    void SetSelectionEnabled(bool enabled);
    bool IsSelectionEnabled() const { return m_enabled; }

    // Selects the buttons that a band over `area` (panel coordinates) covers, as a finished drag
    // does; `add` keeps the current selection. Sends "click_select_end".
    void SelectArea(const QRect& area, bool add = false);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void WatchButtons();
    void BeginPress(const QPoint& panelPos, bool add);
    void MoveBand(const QPoint& panelPos);
    void EndBand(const QPoint& panelPos);
    void CancelPress();

    QRubberBand* m_band = nullptr;
    QPoint m_origin;
    bool m_pressed = false;  // a press that may become a band
    bool m_dragging = false; // the band is out
    bool m_add = false;
    bool m_enabled = true;
    QPointer<CDeviceKeyButtonUI> m_pressedButton;
};

} // namespace zv::controls
