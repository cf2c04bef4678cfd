#include "ui/Notice.h"

#include "ui/Window.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace zv::ui {

namespace {

constexpr int kDoneMs = 2500;
constexpr int kFailedMs = 6000; // a reason needs time to be read
constexpr int kFadeMs = 400;
// Skin units, zoomed with the window.
constexpr int kBottomGap = 24;
constexpr int kSideGap = 20;
constexpr int kMinWidth = 240;
constexpr int kPaddingX = 14;
constexpr int kPaddingY = 6;

// The line at the bottom of one window: it stays put when the window is resized and fades out
// when its time is up. It never takes the mouse or the focus.
class NoticeLabel : public QLabel {
public:
    explicit NoticeLabel(QWidget* window) : QLabel(window) {
        setObjectName(QStringLiteral("notice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        m_opacity = new QGraphicsOpacityEffect(this);
        m_opacity->setOpacity(1.0);
        setGraphicsEffect(m_opacity);
        m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
        m_fade->setDuration(kFadeMs);
        m_fade->setStartValue(1.0);
        m_fade->setEndValue(0.0);
        connect(m_fade, &QPropertyAnimation::finished, this, &QWidget::hide);
        m_timer = new QTimer(this);
        m_timer->setObjectName(QStringLiteral("notice_timer"));
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, m_fade, [this] { m_fade->start(); });
        window->installEventFilter(this);
        hide();
    }

    void Show(const QString& text, NoticeKind kind) {
        const QString kindName =
            kind == NoticeKind::Failed ? QStringLiteral("failed") : QStringLiteral("done");
        // The same notice again (a setting changed step by step) only stays longer.
        const bool same = isVisible() && text == this->text() && property("kind").toString() == kindName;
        m_fade->stop();
        m_opacity->setOpacity(1.0);
        if (!same) {
            setProperty("kind", kindName);
            setText(text);
            // The style sheet picks the look by the "kind" property; re-polish for the new value.
            style()->unpolish(this);
            style()->polish(this);
            place();
            raise();
            show();
        }
        m_timer->start(kind == NoticeKind::Failed ? kFailedMs : kDoneMs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Zoom and resizing of the window move and size it again.
        if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
        return QLabel::eventFilter(watched, event);
    }

private:
    int zoomed(int skinUnits) const {
        const auto* wnd = qobject_cast<const WindowImplBase*>(parentWidget());
        return wnd ? wnd->Scale(skinUnits) : skinUnits;
    }

    void place() {
        QWidget* window = parentWidget();
        setContentsMargins(zoomed(kPaddingX), zoomed(kPaddingY), zoomed(kPaddingX), zoomed(kPaddingY));
        const QMargins m = contentsMargins();
        const int natural = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + zoomed(4);
        const int width =
            qMax(0, qMin(window->width() - 2 * zoomed(kSideGap), qMax(zoomed(kMinWidth), natural)));
        resize(width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
        move((window->width() - this->width()) / 2, window->height() - height() - zoomed(kBottomGap));
    }

    QGraphicsOpacityEffect* m_opacity = nullptr;
    QPropertyAnimation* m_fade = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace

void ShowNotice(QWidget* inWindow, const QString& text, NoticeKind kind) {
    if (!inWindow || text.isEmpty()) return;
    QWidget* window = inWindow->window();
    auto* label = dynamic_cast<NoticeLabel*>(
        window->findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly));
    if (!label) label = new NoticeLabel(window);
    label->Show(text, kind);
}

} // namespace zv::ui
