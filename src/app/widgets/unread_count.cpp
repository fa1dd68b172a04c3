/*
 * Keeps a small pill on a host widget in step with the notifications provider. A new list is
 * counted and passed to setCount, which updates the host's accessible name, the visibility, the
 * geometry and the painting together. An event filter on the host places the pill again when its
 * size or direction changes.
 */
#include "app/widgets/unread_count.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>

#include "app/providers/notifications_provider.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/mirror.h"

namespace zarvel::app {
namespace {

constexpr int kHeight = 16;     // the pill's height; one digit makes it a circle
constexpr int kSidePad = 4;     // beside two or more digits
constexpr int kCorner = 2;      // from the host's top and end edges
constexpr int kMostShown = 99;  // more is "99+"

}  // namespace

UnreadCount::UnreadCount(QWidget* host, const QString& name, int endInset)
    : QWidget(host), host_(host), name_(name), endInset_(endInset) {
    setObjectName(QStringLiteral("unreadCount"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    host_->installEventFilter(this);
    hide();
    entries_ = notificationsProvider().watch(this, [this](const auto& value) {
        // A state that holds no list is passed over, so the last count stays on show.
        if (value.value()) setCount(unreadIn(*value.value()));
    });
    // Shows a list that is already there without waiting for the next change. With none yet, the
    // pill stays hidden.
    if (entries_.value().value()) setCount(unreadIn(*entries_.value().value()));
}

int UnreadCount::unreadIn(const QList<InboxEntry>& entries) {
    return int(std::count_if(entries.begin(), entries.end(),
                             [](const InboxEntry& e) { return !e.notification.isRead; }));
}

QString UnreadCount::accessibleNameFor(const QString& name, int count) {
    if (count <= 0) return name;
    // translate fills in %n and picks the plural form by count. The name goes in afterwards, so
    // its own characters are not taken for %n.
    return QCoreApplication::translate("UnreadCount", "%1، %n غير مقروءة", nullptr, count)
        .arg(name);
}

QString UnreadCount::shownText() const {
    return count_ > kMostShown ? QStringLiteral("+%1").arg(kMostShown) : QString::number(count_);
}

void UnreadCount::setCount(int count) {
    count_ = count;
    host_->setAccessibleName(accessibleNameFor(name_, count_));
    setVisible(count_ > 0);
    // The text may have changed width, as from 9 to 10, so the pill is measured again.
    place();
    update();
}

void UnreadCount::place() {
    QFont font = AppTheme::font(TextStyle::labelSmall, QFont::Bold);
    // paintEvent draws with the widget's own font, so it has to be the one measured here.
    setFont(font);
    const int width =
        std::max(kHeight, fontMetrics().horizontalAdvance(shownText()) + 2 * kSidePad);
    const QSizeF size(width, kHeight);
    // With an inset the pill is centred on the height: in a host 56 tall its top is at (56 - 16) /
    // 2 = 20.
    const QRectF at =
        endInset_ > 0 ? tk::Mirror(host_).atEnd(endInset_, (host_->height() - kHeight) / 2.0, size)
                      : tk::Mirror(host_).atEnd(kCorner, kCorner, size);
    setGeometry(at.toRect());
    // Puts the pill back above children the host has gained since.
    raise();
}

bool UnreadCount::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        place();
    // The event is watched, not consumed, so the host still handles it.
    return QWidget::eventFilter(watched, event);
}

void UnreadCount::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::danger);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(AppTheme::textPrimary);
    painter.drawText(pill, Qt::AlignCenter, shownText());
}

}  // namespace zarvel::app
