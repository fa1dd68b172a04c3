/*
 * Draws a form tile entirely in its paint handler, with no child labels, which is why the
 * accessible name has to repeat the text. The constructor takes the symbol and caption, and
 * setValue later supplies the text under them. The base class provides the overlay color and the
 * focus ring, painted above the glass and below the symbol and text. The widget's rect includes
 * kGlassMargin on each side, so painting works from an inset shape.
 */
#include "app/screens/book_visit/picker_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/book_visit/glass_panel.h"
#include "app/services/api_service.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/dialogs/date_picker_dialog.h"
#include "toolkit/ui/dialogs/picker_parts.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"

namespace zarvel::app {
namespace {

// The tile inside its glass room: the symbol and its caption on top, the value under.
constexpr int kWidth = 160;
// Height of the glass shape alone; sizeHint adds the shadow room, giving 84 + 2 * 8 = 100.
constexpr int kHeight = 84;
constexpr QMarginsF kPadding{AppSpacing::lg, 14, AppSpacing::lg, 14};
constexpr qreal kIcon = AppIconSize::standard;
constexpr qreal kLabelLead = 32;  // the symbol and its gap before the caption
// Measured from the padded top: of the 84 - 2 * 14 = 56 pixels inside, the value gets the lower
// 26.
constexpr qreal kValueTop = 30;

}  // namespace

PickerTile::PickerTile(const QString& iconName, const QString& label, QWidget* parent)
    : tk::Pressable(AppStyles::tilePressable(), parent), iconName_(iconName), label_(label) {
    setArrowKeysMoveFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void PickerTile::setValue(const QString& value) {
    value_ = value;
    setAccessibleName(label_ + QStringLiteral(": ") + value);
    // The size hint does not depend on the value, so a repaint is enough and no new layout is
    // requested.
    update();
}

QSize PickerTile::sizeHint() const {
    return {kWidth, 2 * kGlassMargin + kHeight};
}

void PickerTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape =
        QRectF(rect()).adjusted(kGlassMargin, kGlassMargin, -kGlassMargin, -kGlassMargin);
    AppTheme::paintGlass(painter, shape);
    if (const QColor over = overlayColor(); over.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(over);
        painter.drawRoundedRect(shape, AppRadius::tile, AppRadius::tile);
    }
    paintFocusRing(painter, shape.adjusted(1, 1, -1, -1), AppRadius::tile);
    const QRectF inner =
        shape.adjusted(kPadding.left(), kPadding.top(), -kPadding.right(), -kPadding.bottom());
    const tk::Mirror mirror(layoutDirection(), inner);
    tk::icon::paint(painter, mirror.atStart(0, inner.top(), {kIcon, kIcon}), iconName_,
                    AppTheme::gold);
    // Skips kLabelLead at the start edge. Mirroring within inner moves that strip to the right in
    // right-to-left layouts, where the symbol then sits.
    const QRectF labelRect =
        mirror(QRectF(inner.left() + kLabelLead, inner.top(), inner.width() - kLabelLead, kIcon));
    painter.setFont(AppTheme::font(TextStyle::labelSmall));
    painter.setPen(AppTheme::textMuted);
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeading, label_);
    painter.setFont(AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold));
    painter.setPen(AppTheme::textPrimary);
    // Spans the full inner width, so it is its own mirror image and only the text alignment has to
    // follow the direction.
    const QRectF valueRect(inner.left(), inner.top() + kValueTop, inner.width(),
                           inner.height() - kValueTop);
    painter.drawText(valueRect, Qt::AlignVCenter | Qt::AlignLeading, value_);
}

}  // namespace zarvel::app
