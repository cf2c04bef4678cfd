#include "ui/Notice.h"

#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace zv::ui {

namespace {

constexpr int kDoneMs = 2500;
constexpr int kFailedMs = 6000; // a reason needs time to be read

QLabel* noticeLabel(QWidget* window) {
    auto* label = window->findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
    if (label) return label;
    label = new QLabel(window);
    label->setObjectName(QStringLiteral("notice"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    auto* timer = new QTimer(label);
    timer->setObjectName(QStringLiteral("notice_timer"));
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, label, &QWidget::hide);
    label->hide();
    return label;
}

} // namespace

void ShowNotice(QWidget* inWindow, const QString& text, NoticeKind kind) {
    if (!inWindow || text.isEmpty()) return;
    QWidget* window = inWindow->window();
    QLabel* label = noticeLabel(window);
    label->setProperty("kind",
                       kind == NoticeKind::Failed ? QStringLiteral("failed") : QStringLiteral("done"));
    label->setText(text);
    // The style sheet picks the look by the "kind" property; re-polish for the new value.
    label->style()->unpolish(label);
    label->style()->polish(label);
    const int width =
        qMin(window->width() - 40, qMax(240, label->fontMetrics().horizontalAdvance(text) + 40));
    label->setFixedWidth(width);
    label->adjustSize();
    label->move((window->width() - label->width()) / 2, window->height() - label->height() - 24);
    label->raise();
    label->show();
    if (auto* timer = label->findChild<QTimer*>(QStringLiteral("notice_timer")))
        timer->start(kind == NoticeKind::Failed ? kFailedMs : kDoneMs);
}

} // namespace zv::ui
