/*
 * Turns a booking into three shown values, a title, an appointment line and a status, and paints
 * them as one fixed-height row without child widgets. The constructor and setBooking derive the
 * texts through the same static helpers and cap them the same way, so a later booking can be
 * compared with what is already shown. Painting reads only those stored values. It places the tile
 * at the start and the chip at the end, then gives the text whatever width is left between them.
 */
#include "app/screens/bookings/booking_row.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/providers/bookings_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/login_prompt.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/reading_order.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {
namespace {

// Row geometry.
constexpr int kRowPadding = 14;
constexpr int kTile = 48;
constexpr int kTileRadius = 13;
// Leaves a symbol of 48 - 2 * 12 = 24 pixels a side.
constexpr int kTileInset = 12;  // around the calendar symbol
constexpr int kPreferredWidth = 320;
constexpr int kNarrowestWidth = 200;
constexpr int kGap = AppSpacing::md;
constexpr int kChipPadX = 8;
constexpr int kChipPadY = 4;

QFont titleFont() {
    return AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold);
}
QFont lineFont() {
    return AppTheme::font(TextStyle::bodySmall);
}
QFont chipFont() {
    return AppTheme::font(TextStyle::labelSmall, QFont::DemiBold);
}

}  // namespace

// The accessible name is built from the members, so it must be set after they are initialized. It
// carries the whole capped texts, even where painting elides them.
BookingRow::BookingRow(const Booking& booking, QWidget* parent)
    : QWidget(parent),
      title_(tk::text::capLine(titleOf(booking))),
      appointment_(tk::text::capLine(appointmentOf(booking))),
      status_(booking.status) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tk::accessible::setName(
        this, title_ + QCoreApplication::translate("BookingRow", "، ") + appointment_ +
                  QCoreApplication::translate("BookingRow", "، ") + statusLabel(status_));
}

// Lets one widget be reused for another booking. The result tells the caller whether anything
// visible changed.
bool BookingRow::setBooking(const Booking& booking) {
    const QString title = tk::text::capLine(titleOf(booking));
    const QString appointment = tk::text::capLine(appointmentOf(booking));
    // Compares the derived texts, not the bookings: a new propertyId under an unchanged
    // propertyName counts as no change, and neither the name nor the pixels are touched.
    if (title == title_ && appointment == appointment_ && booking.status == status_) return false;
    title_ = title;
    appointment_ = appointment;
    status_ = booking.status;
    tk::accessible::setName(
        this, title_ + QCoreApplication::translate("BookingRow", "، ") + appointment_ +
                  QCoreApplication::translate("BookingRow", "، ") + statusLabel(status_));
    update();
    return true;
}

// The tile sets the height: 48 + 2 * 14 = 76. Both size hints use it, and it does not grow with
// the fonts.
int BookingRow::rowHeight() {
    return kTile + 2 * kRowPadding;
}

// Only an unset name falls back to the id; an empty one is returned as it is. For id 42 the second
// piece of the fallback is "#42".
QString BookingRow::titleOf(const Booking& booking) {
    return booking.propertyName
               ? *booking.propertyName
               : tk::text::readingOrder({QCoreApplication::translate("BookingRow", "عقار"),
                                         QStringLiteral("#") + booking.propertyId});
}

QString BookingRow::appointmentOf(const Booking& booking) {
    return booking.date + QStringLiteral(" • ") + booking.time;
}

QString BookingRow::statusLabel(BookingStatus status) {
    // There is no default case, so compilers that check enum switches can point here when a status
    // is added. statusColor needs the same new case.
    switch (status) {
        case BookingStatus::pending:
            return QCoreApplication::translate("BookingRow", "قيد الانتظار");
        case BookingStatus::confirmed:
            return QCoreApplication::translate("BookingRow", "مؤكد");
        case BookingStatus::cancelled:
            return QCoreApplication::translate("BookingRow", "ملغي");
        case BookingStatus::completed:
            return QCoreApplication::translate("BookingRow", "منتهي");
    }
    // Reached only by a value outside the four statuses; the chip is then painted without text, 2
    // * kChipPadX = 16 pixels wide.
    return {};
}

QColor BookingRow::statusColor(BookingStatus status) {
    switch (status) {
        case BookingStatus::pending:
            return AppTheme::warning;
        case BookingStatus::confirmed:
            return AppTheme::success;
        case BookingStatus::cancelled:
            return AppTheme::danger;
        case BookingStatus::completed:
            return AppTheme::textMuted;
    }
    return AppTheme::textMuted;
}

QSize BookingRow::sizeHint() const {
    return {kPreferredWidth, rowHeight()};
}
QSize BookingRow::minimumSizeHint() const {
    return {kNarrowestWidth, rowHeight()};
}

void BookingRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::borderSubtle, 1));
    painter.setBrush(AppTheme::surface);
    painter.drawRoundedRect(tk::plate::strokeRect(QRectF(rect())), AppRadius::rowCard,
                            AppRadius::rowCard);

    // Laid out from the start edge; mirrored for right to left.
    const tk::Mirror visual(this);
    // The rects below stay in start-to-end coordinates and pass through the mirror only when
    // drawn. Mirroring one earlier would break the sums that place the text between tile and chip.
    const QRect inner = rect().adjusted(kRowPadding, kRowPadding, -kRowPadding, -kRowPadding);

    // Start side: the calendar tile.
    const QRect tile(inner.left(), inner.top() + (inner.height() - kTile) / 2, kTile, kTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::withOpacity(AppTheme::gold, AppOpacity::tint));
    painter.drawRoundedRect(visual(tile), kTileRadius, kTileRadius);
    tk::icon::paint(painter,
                    QRectF(visual(tile)).adjusted(kTileInset, kTileInset, -kTileInset, -kTileInset),
                    QStringLiteral("calendar_today"), AppTheme::gold);

    // End side: the status chip.
    const QString label = statusLabel(status_);
    const QColor color = statusColor(status_);
    // Must measure with the font set before the label is drawn, or the chip would not fit its
    // text.
    const QFontMetrics chipMetrics(chipFont());
    const int chipWidth = chipMetrics.horizontalAdvance(label) + 2 * kChipPadX;
    const int chipHeight = chipMetrics.height() + 2 * kChipPadY;
    // QRect::right() is the last pixel inside, hence the + 1. In a row 320 wide inner.right() is
    // 305, so a chip 60 wide starts at 246 and ends on 305.
    const QRect chip(inner.right() + 1 - chipWidth, inner.top() + (inner.height() - chipHeight) / 2,
                     chipWidth, chipHeight);
    painter.setPen(QPen(AppTheme::withOpacity(color, AppOpacity::outline), 1));
    painter.setBrush(AppTheme::withOpacity(color, AppOpacity::tint));
    painter.drawRoundedRect(tk::plate::strokeRect(QRectF(visual(chip))), AppRadius::badge,
                            AppRadius::badge);
    painter.setFont(chipFont());
    painter.setPen(color);
    painter.drawText(visual(chip), Qt::AlignCenter, label);

    // Between them: title and appointment.
    const int textLeft = tile.right() + 1 + kGap;
    // The chip keeps its full width and the texts give way. With the chip at 246 and the tile
    // ending on pixel 61, the text gets 246 - 62 = 184 pixels less two gaps.
    const int textWidth = chip.left() - kGap - textLeft;
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics lineMetrics(lineFont());
    // The 2 is the space between the lines and is repeated where the appointment is drawn; change
    // both together.
    const int blockHeight = titleMetrics.height() + 2 + lineMetrics.height();
    // Line heights of 20 and 16 make a block of 38, which starts (48 - 38) / 2 = 5 pixels below
    // the inner top. A block taller than 48 gives a negative offset and reaches into the padding.
    const int top = inner.top() + (inner.height() - blockHeight) / 2;
    painter.setFont(titleFont());
    painter.setPen(AppTheme::textPrimary);
    // Elided for the current width at each paint, so title_ keeps its full capped text and a wider
    // row shows more of it again.
    painter.drawText(visual(QRect(textLeft, top, textWidth, titleMetrics.height())),
                     Qt::AlignVCenter | Qt::AlignLeading,
                     titleMetrics.elidedText(title_, Qt::ElideRight, textWidth));
    painter.setFont(lineFont());
    painter.setPen(AppTheme::textMuted);
    painter.drawText(
        visual(QRect(textLeft, top + titleMetrics.height() + 2, textWidth, lineMetrics.height())),
        Qt::AlignVCenter | Qt::AlignLeading,
        lineMetrics.elidedText(appointment_, Qt::ElideRight, textWidth));
}

}  // namespace zarvel::app
