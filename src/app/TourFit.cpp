/*
 * Prepares windows for screenshots and checks them for cut-off text. fitMainWindow invalidates
 * every child layout, flushes the queued layout requests and then sizes the main window to its
 * scaled skin size. clippedTexts walks a window's visible children and compares the room each
 * label or button has with what its font needs for its text, collecting the ones that fall short.
 */
#include "app/MainWnd.h"
#include "app/Tour.h"
#include "controls/DeviceKeyButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

namespace zv::app {

void fitMainWindow(CMainWnd& main) {
    for (QWidget* w : main.findChildren<QWidget*>()) {
        if (w->layout()) w->layout()->invalidate();
        w->updateGeometry();
    }
    // Delivers the layout requests that the invalidations queued right now, so the sizes are
    // recomputed before activate and resize instead of on a later pass of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (main.layout()) main.layout()->activate();
    main.resize(main.Scale(CMainWnd::kWindowWidth), main.Scale(CMainWnd::kWindowHeight));
}

QStringList clippedTexts(QWidget* window) {
    QStringList clipped;
    auto report = [&](const QWidget* w, const QString& text) {
        clipped << QStringLiteral("%1: %2").arg(w->objectName(), text);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Children hidden within this window, and those with no width yet, are skipped.
        if (!w->isVisibleTo(window) || w->width() <= 0) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = l->text();
            // Rich text is skipped because plain font metrics would measure the markup rather than
            // what is drawn.
            if (text.isEmpty() || l->textFormat() == Qt::RichText) continue;
            const QRect room = l->contentsRect().marginsRemoved(
                QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
            const QRect needed = l->wordWrap() ? fm.boundingRect(room, Qt::TextWordWrap, text)
                                               : fm.boundingRect(QRect(), 0, text);
            // An excess of one pixel is tolerated, and only a larger shortfall in either width or
            // height is reported.
            if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1) report(l, text);
        } else if (qobject_cast<zv::controls::CDeviceKeyButtonUI*>(w)) {
            continue; // draws its legend smaller where it would not fit
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString text = b->text();
            if (text.isEmpty()) continue;
            // a check box or radio button needs its mark beside the text; a push button its text
            const int needed = qobject_cast<QPushButton*>(b) ? fm.boundingRect(QRect(), 0, text).width()
                                                             : b->sizeHint().width();
            // The height check compares one line of the font with the button's height.
            if (needed > b->width() + 1 || fm.height() > b->height() + 1) report(b, text);
        }
    }
    return clipped;
}

} // namespace zv::app
