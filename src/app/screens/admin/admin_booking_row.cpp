#include "app/screens/admin/admin_booking_row.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/progress_ring.h"

namespace zarvel::app {
namespace {

PlateLabel::Look pillLook(const QColor& color) {
    PlateLabel::Look look;
    look.font = AppTheme::font(TextStyle::labelSmall, QFont::Bold);
    look.text = color;
    look.fill = AppTheme::withOpacity(color, AppOpacity::plate);
    look.radius = AppRadius::tile;  // a pill at its height
    look.padding = {AppSpacing::md, 2, AppSpacing::md, 2};
    return look;
}

}  // namespace

AdminBookingRow::Status AdminBookingRow::_status(const QString& key) {
    if (key == QLatin1String("pending"))
        return {QCoreApplication::translate("AdminBookingRow", "معلق"), AppTheme::warning};
    if (key == QLatin1String("confirmed"))
        return {QCoreApplication::translate("AdminBookingRow", "مؤكد"), AppTheme::success};
    if (key == QLatin1String("completed"))
        return {QCoreApplication::translate("AdminBookingRow", "منتهي"), AppTheme::textMuted};
    if (key == QLatin1String("cancelled"))
        return {QCoreApplication::translate("AdminBookingRow", "ملغي"), AppTheme::danger};
    if (key.isEmpty()) return {QStringLiteral("-"), AppTheme::textMuted};
    return {key, AppTheme::textMuted};
}

QList<AdminBookingRow::Action> AdminBookingRow::actionsFor(const QString& status) {
    const Action cancel{QStringLiteral("cancel"),
                        QCoreApplication::translate("AdminBookingRow", "إلغاء"),
                        QStringLiteral("close"), AppTheme::danger};
    if (status == QLatin1String("pending"))
        return {{QStringLiteral("confirm"), QCoreApplication::translate("AdminBookingRow", "تأكيد"),
                 QStringLiteral("check"), AppTheme::success},
                cancel};
    if (status == QLatin1String("confirmed"))
        return {
            {QStringLiteral("complete"), QCoreApplication::translate("AdminBookingRow", "إنهاء"),
             QStringLiteral("done_all"), AppTheme::gold},
            cancel};
    return {};
}

QString AdminBookingRow::titleOf(const AdminBooking& booking) {
    return booking.propertyTitle.isEmpty()
               ? QCoreApplication::translate("AdminBookingRow", "حجز %1").arg(booking.reference)
               : booking.propertyTitle;
}

QString AdminBookingRow::detailLineOf(const AdminBooking& booking) {
    return QCoreApplication::translate("AdminBookingRow", "%1 • %2   |   مرجع: %3")
        .arg(booking.date, booking.time, booking.reference);
}

QString AdminBookingRow::visitorLineOf(const AdminBooking& booking) {
    QStringList parts;
    if (!booking.visitorName.isEmpty()) parts << booking.visitorName;
    if (!booking.visitorPhone.isEmpty()) parts << booking.visitorPhone;
    return parts.join(QStringLiteral(" • "));
}

AdminBookingRow::AdminBookingRow(const AdminBooking& booking, OnAction onAction, QWidget* parent)
    : tk::Card(AppStyles::tileCard(), parent), booking_(booking), onAction_(std::move(onAction)) {
    column_ = contentLayout();
    column_->setSpacing(AppSpacing::xs + 2);

    top_ = new QHBoxLayout;
    top_->setSpacing(AppSpacing::sm);
    title_ = new CardText(titleOf(booking), AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold),
                          AppTheme::textPrimary);
    top_->addWidget(title_, 1);
    column_->addLayout(top_);

    detail_ = new CardText(detailLineOf(booking), AppTheme::font(TextStyle::bodySmall),
                           AppTheme::textColor(TextStyle::bodySmall));
    column_->addWidget(detail_);
    const QString visitor = visitorLineOf(booking);
    visitor_ = new CardText(visitor, AppTheme::font(TextStyle::bodySmall), AppTheme::textPrimary);
    visitor_->setVisible(!visitor.isEmpty());
    column_->addWidget(visitor_);

    ring_ = new tk::ProgressRing(AppStyles::smallProgressRing());
    ring_->setAccessibleName(QCoreApplication::translate("AdminBookingRow", "جارٍ التنفيذ"));
    ring_->hide();
    column_->addWidget(ring_, 0, Qt::AlignLeading);
    showStatus();
    buildActions();
}

bool AdminBookingRow::setBooking(const AdminBooking& booking) {
    const AdminBooking old = std::exchange(booking_, booking);
    bool changed = false;
    if (titleOf(old) != titleOf(booking)) {
        title_->setText(titleOf(booking));
        changed = true;
    }
    if (detailLineOf(old) != detailLineOf(booking)) {
        detail_->setText(detailLineOf(booking));
        changed = true;
    }
    const QString visitor = visitorLineOf(booking);
    if (visitorLineOf(old) != visitor) {
        visitor_->setText(visitor);
        visitor_->setVisible(!visitor.isEmpty());
        changed = true;
    }
    if (old.status != booking.status) {
        showStatus();
        QStringList before, after;
        for (const Action& a : actionsFor(old.status)) before << a.key;
        for (const Action& a : actionsFor(booking.status)) after << a.key;
        if (before != after) buildActions();
        changed = true;
    } else if (changed) {
        setAccessibleName(titleOf(booking) + QCoreApplication::translate("AdminBookingRow", "، ") +
                          statusText());
    }
    return changed;
}

void AdminBookingRow::showStatus() {
    const Status status = _status(booking_.status);
    setAccessibleName(titleOf(booking_) + QCoreApplication::translate("AdminBookingRow", "، ") +
                      status.label);
    delete pill_;
    pill_ = new PlateLabel(status.label, pillLook(status.color));
    pill_->setObjectName(QStringLiteral("status"));
    top_->addWidget(pill_, 0, Qt::AlignVCenter);
}

// The buttons of the status's actions, in a row above the busy ring; a click
// acts on the booking the row shows then.
void AdminBookingRow::buildActions() {
    delete actionRow_;
    actionRow_ = nullptr;
    buttons_.clear();
    const QList<Action> actions = actionsFor(booking_.status);
    if (!actions.isEmpty()) {
        actionRow_ = new QWidget;
        auto* row = new QHBoxLayout(actionRow_);
        row->setContentsMargins(0, AppSpacing::xs, 0, 0);
        row->setSpacing(AppSpacing::sm);
        for (const Action& action : actions) {
            auto* button = new tk::Button(AppStyles::actionPill(action.color), action.label);
            button->setIconName(action.icon);
            button->setObjectName(action.key);
            connect(button, &tk::Button::clicked, this,
                    [this, key = action.key] { onAction_(booking_, key); });
            row->addWidget(button);
            buttons_.append(button);
        }
        row->addStretch(1);
        column_->insertWidget(column_->indexOf(ring_), actionRow_);
        actionRow_->setVisible(!busy_);
    }
}

bool AdminBookingRow::hasVisitorLine() const {
    return !visitor_->isHidden();
}

void AdminBookingRow::setBusy(bool busy) {
    busy_ = busy;
    if (actionRow_) actionRow_->setVisible(!busy);
    ring_->setVisible(busy);
}

QString AdminBookingRow::statusText() const {
    return _status(booking_.status).label;
}

QColor AdminBookingRow::statusColor() const {
    return _status(booking_.status).color;
}

}  // namespace zarvel::app
