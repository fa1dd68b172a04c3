/*
 * Draws one notification as a tappable card with a kind icon, a title, up to two lines of body and
 * an age. The constructor creates the parts empty, and _show fills them from notification_ and
 * accent_. Later data comes in through setNotification, which redraws only if something visible
 * would change. The age is worked out at those moments and no timer runs here, so it moves on only
 * when setNotification is called again.
 */
#include "app/screens/notifications/notification_tile.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "toolkit/core/clock.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/paragraph.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

// The kind's square and the icon in it.
constexpr int kIconBox = 44;
constexpr int kIconSize = 24;

// The kind's icon on a square of its colour at 10 %.
class KindIcon : public QWidget {
public:
    explicit KindIcon(QWidget* parent) : QWidget(parent) {
        setFixedSize(kIconBox, kIconBox);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void set(const QString& icon, const QColor& color) {
        // Updates often repeat the same kind, and an unchanged icon needs no repaint.
        if (icon == icon_ && color == color_) return;
        icon_ = icon;
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(T::withOpacity(color_, AppOpacity::tint));
        painter.drawRoundedRect(QRectF(rect()), AppRadius::tile, AppRadius::tile);
        // Centres the icon: (44 - 24) / 2 leaves 10 px on each side of the square.
        const qreal inset = (kIconBox - kIconSize) / 2.0;
        tk::icon::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), icon_,
                        color_);
    }

private:
    QString icon_;
    QColor color_;
};

// The read state alone decides the style: a read tile looks like an ordinary card, an unread one
// has a gold tint and edge. setNotification relies on this when it skips restyling.
tk::CardStyle tileStyle(bool read) {
    tk::CardStyle style = AppStyles::card();
    style.fill = read ? T::surface : T::withOpacity(T::gold, AppOpacity::faint);
    style.outline = read ? T::borderSubtle : T::withOpacity(T::gold, AppOpacity::edge);
    style.margins = {};
    style.padding = {AppSpacing::md, AppSpacing::md, AppSpacing::md, AppSpacing::md};
    return style;
}

}  // namespace

// The match is exact and case-sensitive; an empty or unknown type gets the plain bell. A new type
// needs an entry here and in kindColor, or it keeps the fallback of the one left out.
QString NotificationTile::kindIcon(const QString& type) {
    if (type == QLatin1String("booking")) return QStringLiteral("calendar_month");
    if (type == QLatin1String("promo")) return QStringLiteral("local_offer");
    if (type == QLatin1String("reminder")) return QStringLiteral("notifications_active");
    return QStringLiteral("notifications_none");
}

QColor NotificationTile::kindColor(const QString& type) {
    if (type == QLatin1String("booking")) return T::gold;
    if (type == QLatin1String("promo")) return T::success;
    if (type == QLatin1String("reminder")) return T::warning;
    return T::textMuted;
}

QString NotificationTile::_formatTime(const QDateTime& time) {
    using namespace std::chrono;
    // Positive for times in the past. The casts below drop the remainder: an age of 7500 s is 125
    // minutes, 2 hours and 0 days, and is shown as 2 hours.
    const seconds age(time.secsTo(tk::clock::now()));
    const int minutesAgo = int(duration_cast<minutes>(age).count());
    const int hoursAgo = int(duration_cast<hours>(age).count());
    const int daysAgo = int(duration_cast<days>(age).count());
    // A time ahead of this clock reads as "now". The test must come first, since a negative age is
    // also below one hour and would be shown as negative minutes.
    if (age < seconds::zero()) return QCoreApplication::translate("NotificationTile", "الآن");
    if (age < hours(1))
        return QCoreApplication::translate("NotificationTile", "منذ %n د", nullptr, minutesAgo);
    if (age < days(1))
        return QCoreApplication::translate("NotificationTile", "منذ %n س", nullptr, hoursAgo);
    // Reached from 24 hours on, so the day count here runs from 1 to 6; at exactly seven days the
    // date takes over.
    if (age < weeks(1))
        return QCoreApplication::translate("NotificationTile", "منذ %n ي", nullptr, daysAgo);
    // The date is taken in local time, so the day matches the user's calendar. It has no padding
    // and no year: 5 March becomes "5/3".
    const QDate date = time.toLocalTime().date();
    return QStringLiteral("%1/%2").arg(date.day()).arg(date.month());
}

NotificationTile::NotificationTile(const AppNotification& notification,
                                   std::optional<QColor> accent, QWidget* parent)
    : tk::Card(tileStyle(notification.isRead), parent),
      notification_(notification),
      accent_(accent.value_or(kindColor(notification.type))) {
    // The base class was styled from the parameter, because notification_ is not yet initialised
    // when the base constructor runs.
    setTappable(true);
    auto* row = new QHBoxLayout;
    row->setSpacing(AppSpacing::md);
    icon_ = new KindIcon(this);
    row->addWidget(icon_, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(AppSpacing::xs / 2);
    title_ = new CardText(QString(), T::font(TextStyle::bodyMedium), T::textPrimary, this);
    title_->setObjectName(QStringLiteral("title"));
    text->addWidget(title_);
    body_ = new tk::Paragraph(QString(), T::font(TextStyle::bodySmall),
                              T::textColor(TextStyle::bodySmall), this);
    body_->setObjectName(QStringLiteral("body"));
    body_->setMaxLines(2);
    // Lets presses on the body text reach the tile, which is the tappable part.
    body_->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->addWidget(body_);
    row->addLayout(text, 1);

    age_ = new CardText(QString(), T::font(TextStyle::labelSmall),
                        T::textColor(TextStyle::labelSmall), this);
    age_->setObjectName(QStringLiteral("age"));
    // The age keeps the width of its own text, and the column beside it, added with stretch 1,
    // takes the rest.
    age_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(age_, 0, Qt::AlignTop);
    contentLayout()->addLayout(row);
    // Must come last: it writes to the icon, title, body and age created above.
    _show();
}

// Returns whether the tile changed on screen. The age is compared with the text now displayed, so
// passing the very same notification later still refreshes a tile whose "5 minutes" has become 6.
bool NotificationTile::setNotification(const AppNotification& notification,
                                       std::optional<QColor> accent) {
    const QColor colour = accent.value_or(kindColor(notification.type));
    const QString age = _formatTime(notification.createdAt);
    if (notification.title == notification_.title && notification.body == notification_.body &&
        notification.type == notification_.type && notification.isRead == notification_.isRead &&
        colour == accent_ && age == age_->text()) {
        // Stored even though nothing visible differs, because fields outside the comparison may
        // have changed, such as a createdAt that still gives the same age text.
        notification_ = notification;
        return false;
    }
    // Has to be worked out before notification_ is overwritten on the next line, or the two states
    // would always be equal.
    const bool readChanged = notification.isRead != notification_.isRead;
    notification_ = notification;
    accent_ = colour;
    if (readChanged) setCardStyle(tileStyle(notification_.isRead));
    _show();
    return true;
}

void NotificationTile::_show() {
    // The cast relies on the constructor, which puts a KindIcon in icon_.
    static_cast<KindIcon*>(icon_)->set(kindIcon(notification_.type), accent_);
    // Unread titles are set heavier; the font is chosen again on each call, so a tile marked as
    // read drops back to normal weight.
    title_->setTextFont(
        T::font(TextStyle::bodyMedium, notification_.isRead ? QFont::Normal : QFont::DemiBold));
    title_->setText(notification_.title);
    body_->setText(notification_.body);
    // Set before the accessible name, which reads the age back from this label.
    age_->setText(_formatTime(notification_.createdAt));
    // Joins title, body and age into one spoken name, and adds "unread" at the end for an unread
    // tile, since the tint and the bold title are visible only.
    setAccessibleName(
        notification_.title + QCoreApplication::translate("NotificationTile", "، ") +
        notification_.body + QCoreApplication::translate("NotificationTile", "، ") + age_->text() +
        (notification_.isRead ? QString()
                              : QCoreApplication::translate("NotificationTile", "، غير مقروء")));
}

// The age as last displayed, not worked out anew for the present moment.
QString NotificationTile::ageText() const {
    return age_->text();
}

}  // namespace zarvel::app
