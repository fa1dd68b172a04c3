/*
 * Shows one booking as a card: title with a status pill, date and reference, the visitor if known,
 * and buttons for the steps its status allows. The status key drives both the pill, through
 * _status, and the buttons, through actionsFor. A click only reports the booking and the action's
 * key to the callback; the row does not change the booking itself. The widgets are built once in
 * the constructor, and setBusy then swaps the buttons for a progress ring.
 */
#include "app/screens/admin/admin_booking_row.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/progress_ring.h"

namespace zarvel::app {
namespace {

// Text and fill share one colour, the fill at reduced opacity, so a status needs just a single
// colour.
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
    // An unknown key is shown as it is, in the muted colour, so a new status stays visible.
    return {key, AppTheme::textMuted};
}

// A pending booking offers confirm and cancel, a confirmed one complete and cancel; any other
// status, known or not, offers nothing. The keys are what the callback receives, so they must stay
// in step with its handler.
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
    // The three values go in through one arg call, so a "%1" inside one of them is not replaced in
    // turn.
    return QCoreApplication::translate("AdminBookingRow", "%1 • %2   |   مرجع: %3")
        .arg(booking.date, booking.time, booking.reference);
}

// Empty parts are left out, so a name alone has no separator and a booking with neither gives an
// empty string, which the constructor takes as no visitor line.
QString AdminBookingRow::visitorLineOf(const AdminBooking& booking) {
    QStringList parts;
    if (!booking.visitorName.isEmpty()) parts << booking.visitorName;
    if (!booking.visitorPhone.isEmpty()) parts << booking.visitorPhone;
    return parts.join(QStringLiteral(" • "));
}

AdminBookingRow::AdminBookingRow(const AdminBooking& booking, OnAction onAction, QWidget* parent)
    : tk::Card(AppStyles::tileCard(), parent), booking_(booking) {
    const Status status = _status(booking.status);
    // Gives assistive tools the title and status together, as one name for the card.
    setAccessibleName(titleOf(booking) + QCoreApplication::translate("AdminBookingRow", "، ") +
                      status.label);
    auto* col = contentLayout();
    col->setSpacing(AppSpacing::xs + 2);

    auto* top = new QHBoxLayout;
    top->setSpacing(AppSpacing::sm);
    // Stretch 1 gives the title the spare width and keeps the pill at the row's end.
    top->addWidget(
        new CardText(titleOf(booking), AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold),
                     AppTheme::textPrimary),
        1);
    auto* pill = new PlateLabel(status.label, pillLook(status.color));
    pill->setObjectName(QStringLiteral("status"));
    top->addWidget(pill, 0, Qt::AlignVCenter);
    col->addLayout(top);

    col->addWidget(new CardText(detailLineOf(booking), AppTheme::font(TextStyle::bodySmall),
                                AppTheme::textColor(TextStyle::bodySmall)));
    const QString visitor = visitorLineOf(booking);
    if (!visitor.isEmpty()) {
        visitor_ =
            new CardText(visitor, AppTheme::font(TextStyle::bodySmall), AppTheme::textPrimary);
        col->addWidget(visitor_);
    }

    const QList<Action> actions = actionsFor(booking.status);
    // Without actions no row is made, which is why setBusy checks actionRow_ first.
    if (!actions.isEmpty()) {
        actionRow_ = new QWidget;
        auto* row = new QHBoxLayout(actionRow_);
        row->setContentsMargins(0, AppSpacing::xs, 0, 0);
        row->setSpacing(AppSpacing::sm);
        for (const Action& action : actions) {
            auto* button = new tk::Button(AppStyles::actionPill(action.color), action.label);
            button->setIconName(action.icon);
            button->setObjectName(action.key);
            // The key is copied into the lambda because the list of actions ends with the
            // constructor, while clicks come later. onAction is called without a check, so it must
            // be callable.
            connect(button, &tk::Button::clicked, this,
                    [this, onAction, key = action.key] { onAction(booking_, key); });
            row->addWidget(button);
            buttons_.append(button);
        }
        row->addStretch(1);
        col->addWidget(actionRow_);
    }
    ring_ = new tk::ProgressRing(AppStyles::smallProgressRing());
    ring_->setAccessibleName(QCoreApplication::translate("AdminBookingRow", "جارٍ التنفيذ"));
    ring_->hide();
    col->addWidget(ring_, 0, Qt::AlignLeading);
}

void AdminBookingRow::setBusy(bool busy) {
    busy_ = busy;
    // Hiding the whole row also keeps a second action from being clicked while one is running.
    if (actionRow_) actionRow_->setVisible(!busy);
    ring_->setVisible(busy);
}

// Worked out from the booking's status by the same mapping as the pill, so the two agree.
QString AdminBookingRow::statusText() const {
    return _status(booking_.status).label;
}

QColor AdminBookingRow::statusColor() const {
    return _status(booking_.status).color;
}

}  // namespace zarvel::app
