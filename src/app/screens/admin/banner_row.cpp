/*
 * Lays out one banner as a card: a picture or a painted placeholder, two lines of text, a switch
 * and a delete button. The row keeps its own copy of the banner in item_ and makes no request
 * itself; the switch and the button hand that copy to the callbacks given to the constructor.
 * Placeholder, loading and failure views share paintGround, so the square looks alike in each
 * state.
 */
#include "app/screens/admin/banner_row.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/network_image.h"
#include "toolkit/ui/text/reading_order.h"

namespace zarvel::app {
namespace {

constexpr qreal kThumbRadius = AppRadius::tile;

// The thumbnail's ground with an outline icon in its middle.
void paintGround(QPainter& painter, const QRectF& rect, const QString& icon) {
    // The picture's loading and failure painters lend their own painter, so its pen, brush and
    // render hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::surfaceRaised);
    painter.drawRoundedRect(rect, kThumbRadius, kThumbRadius);
    // Half the square's width: a 56 pixel thumbnail gets a 28 pixel icon around its centre.
    const qreal size = rect.width() / 2;
    tk::icon::paint(painter, tk::icon::at(rect.center(), size), icon, AppTheme::border,
                    tk::IconVariant::outlined);
    painter.restore();
}

// A square without a picture: the megaphone on the ground.
class EmptyThumbnail : public QWidget {
public:
    // The same fixed size as a real picture, so titles line up in rows with and without one.
    EmptyThumbnail() { setFixedSize(BannerRow::kThumbnail, BannerRow::kThumbnail); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintGround(painter, QRectF(rect()), QStringLiteral("campaign"));
    }
};

}  // namespace

BannerRow::BannerRow(const BannerItem& item, const QString& siteRoot, OnToggle onToggle,
                     OnDelete onDelete, QWidget* parent)
    : tk::Card(AppStyles::tileCard(), parent), item_(item) {
    setAccessibleName(item.title);
    auto* row = new QHBoxLayout;
    row->setSpacing(AppSpacing::md);

    const QString url = item.thumbnailUrl(siteRoot);
    if (url.isEmpty()) {
        row->addWidget(new EmptyThumbnail);
    } else {
        picture_ = new tk::NetworkImage;
        picture_->setFixedSize(kThumbnail, kThumbnail);
        picture_->setRadius(kThumbRadius);
        // Both painters, the size and the radius are in place before setUrl starts the load, so
        // they already apply to whatever is painted first.
        picture_->setLoadingPainter(
            [](QPainter& p, const QRectF& r) { paintGround(p, r, QString()); });
        picture_->setFailurePainter(
            [](QPainter& p, const QRectF& r) { paintGround(p, r, QStringLiteral("image")); });
        picture_->setUrl(QUrl(url));
        row->addWidget(picture_);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // This stretch and the equal one after the target line centre the two texts vertically beside
    // the thumbnail.
    texts->addStretch(1);
    texts->addWidget(new CardText(item.title, AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold),
                                  AppTheme::textPrimary));
    // The value (an id, an address) keeps its own reading order beside the label.
    const auto value = item.shownTargetValue();
    // The value is optional. With one, the label plus a colon and the value are passed as separate
    // pieces; without one, the label stands alone and gets no colon.
    const QString target =
        value ? tk::text::readingOrder({item.targetLabel() + QLatin1Char(':'), *value})
              : item.targetLabel();
    texts->addWidget(new CardText(target, AppTheme::font(TextStyle::bodySmall),
                                  AppTheme::textColor(TextStyle::bodySmall)));
    texts->addStretch(1);
    row->addLayout(texts, 1);

    switch_ = new tk::Switch(AppStyles::switchStyle());
    switch_->setAccessibleName(
        QCoreApplication::translate("BannerRow", "تفعيل الإعلان: %1").arg(item.title));
    switch_->setChecked(item.active);
    // The switch keeps the stored state until the reload brings the new one.
    connect(switch_, &tk::Switch::clicked, this, [this, onToggle](bool checked) {
        // For an active banner, a tap arrives with checked = false: the switch is set back to true
        // first, then the callback receives the wanted value, false. If the request behind it
        // fails, the switch already shows the right state and nothing has to be undone.
        switch_->setChecked(item_.active);
        onToggle(item_, checked);
    });
    row->addWidget(switch_, 0, Qt::AlignVCenter);

    delete_ = new tk::IconButton(
        AppStyles::dangerIconButton(), QStringLiteral("delete"),
        QCoreApplication::translate("BannerRow", "حذف الإعلان: %1").arg(item.title));
    // Reads item_ at the moment of the click instead of capturing the constructor's argument, so
    // the callback gets the banner the row holds then.
    connect(delete_, &tk::IconButton::clicked, this, [this, onDelete] { onDelete(item_); });
    row->addWidget(delete_, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(row);
}

}  // namespace zarvel::app
