/*
 * Makes a frameless window movable by dragging its caption widget. An event filter on the caption
 * handles left-button presses: it asks the window manager for a system move and, when that is
 * refused, follows the pointer itself. A press records the pointer's offset from the window's
 * frame corner, each move keeps that offset, and a release ends the drag.
 */
#include "windows/CaptionDrag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zv::windows {

namespace {

class CaptionFilter : public QObject {
public:
    CaptionFilter(QWidget* window, QObject* parent) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton)
                return false;
            // The window manager moves it where it can; otherwise follow the pointer here.
            if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove())
                return true;
            m_dragging = true;
            // The offset keeps the grabbed point under the pointer. A press at (500, 300) on a
            // frame that starts at (400, 280) stores (100, 20), so a move to (600, 350) puts the
            // frame at (500, 330).
            m_offset = e->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
            return true;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_offset);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                return true;
            }
            return false;
        case QEvent::MouseButtonDblClick:
            return true; // no maximise on the caption: the windows have fixed skins
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_window;
    bool m_dragging = false;
    QPoint m_offset;
};

} // namespace

void MakeCaptionDraggable(QWidget* window, QWidget* caption)
{
    if (!window || !caption)
        return;
    // The filter is parented to the caption, so Qt deletes it with the caption. The QPointer makes
    // it ignore events once the window is gone.
    caption->installEventFilter(new CaptionFilter(window, caption));
}

} // namespace zv::windows
