/*
 * Puts the map placeholder into the page as its body and floats a small chip over it with the
 * number of entries in the stations map data. The provider subscription and one direct call in the
 * constructor both lead to _show, which fills or hides the chip and then has _placeCounter
 * position it; a resize repeats the placement. The refresh button only asks the provider to
 * reload, and the result returns through the same subscription.
 */
#include "app/screens/map/map_tab.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/platform_map.h"
#include "app/widgets/screen_page.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const tk::TranslatedText kTitle{"MapTab", QT_TRANSLATE_NOOP("MapTab", "الخريطة")};
const tk::TranslatedText kMapQuery{"MapTab", QT_TRANSLATE_NOOP("MapTab", "محطات زارفل مصر")};
constexpr int kSideInset = AppSpacing::pageInset;
constexpr int kTopInset = AppSpacing::md;
// The floating counter: its padding on each side of the text, its height.
constexpr int kCounterPadding = 14;
constexpr int kCounterHeight = 36;

QFont counterFont() {
    return T::font(TextStyle::cardText, QFont::DemiBold);
}

}  // namespace

// The floating chip over the map.
class MapTab::Counter : public QWidget {
public:
    explicit Counter(QWidget* parent) : QWidget(parent) {
        // The chip is display only: presses on it go through to the placeholder below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The text is painted by hand, so the accessible name has to be set along with it. The resize
    // takes the full width the text wants; _placeCounter may narrow it afterwards.
    void setText(const QString& text) {
        text_ = text;
        setAccessibleName(text);
        resize(sizeHint());
        update();
    }
    QString text() const { return text_; }
    QSize sizeHint() const override {
        // A text 100 px wide gives a chip of 100 + 2 * 14 = 128 by 36. The measuring font must be
        // the one paintEvent draws with, or the padding comes out uneven.
        return {tk::text::width(counterFont(), text_) + 2 * kCounterPadding, kCounterHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF shape = tk::plate::strokeRect(QRectF(rect()));
        path.addRoundedRect(shape, AppRadius::tile, AppRadius::tile);
        p.fillPath(path, T::withOpacity(T::surface, AppOpacity::floating));
        p.setPen(QPen(T::borderSubtle, 1));
        p.drawPath(path);
        p.setFont(counterFont());
        p.setPen(T::textPrimary);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

MapTab::MapTab(QWidget* parent) : QWidget(parent) {
    tk::PageScaffold* page = addScreenPage(this, kTitle, Back::hidden);
    tk::TitleBar* bar = page->titleBar();
    auto* search = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("search"),
                                      QCoreApplication::translate("MapTab", "بحث"));
    refresh_ = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("refresh"),
                                  QCoreApplication::translate("MapTab", "تحديث"));
    bar->addTrailing(search);
    bar->addTrailing(refresh_);
    connect(search, &QAbstractButton::clicked, this, [this] { open(this, routes::search()); });
    // The counter changes only once the new data arrives.
    connect(refresh_, &QAbstractButton::clicked, this, [] { stationsMapProvider().refresh(); });

    placeholder_ = new DesktopMapPlaceholder(kMapQuery);
    page->setBody(placeholder_);

    // A child of the placeholder, so its geometry is in the placeholder's coordinates. It has to
    // exist before the subscription below, because _show uses it without a null check.
    counter_ = new Counter(placeholder_);
    counter_->hide();

    points_ = stationsMapProvider().watch(this, [this](const auto& value) { _show(value); });
    // Shows whatever the provider already holds, so data loaded before this tab was built appears
    // without waiting for a change.
    _show(points_.value());
}

QWidget* MapTab::counter() const {
    return counter_;
}

QString MapTab::counterText() const {
    // isHidden() is true only after an explicit hide, so the text can still be read while the tab
    // itself is off screen; isVisible() would depend on the parents too.
    return counter_->isHidden() ? QString() : counter_->text();
}

void MapTab::_show(const tk::AsyncValue<QList<nlohmann::json>>& value) {
    // A refresh leaves the counter as it is until its result arrives.
    if (value.isRefreshing()) return;
    // Never a counter of zero; loading and errors show nothing either.
    if (!value.hasData() || !value.value() || value.value()->isEmpty()) {
        counter_->hide();
        return;
    }
    // The count is passed as %n, which lets the translation choose the plural form for the number.
    counter_->setText(QCoreApplication::translate("MapTab", "%n محطة على الخريطة", nullptr,
                                                  int(value.value()->size())));
    counter_->show();
    counter_->raise();
    _placeCounter();
}

void MapTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placeCounter();
}

void MapTab::_placeCounter() {
    // Against the right edge, inset from both sides.
    const QSize size = counter_->sizeHint();
    // The chip gives way to a narrow placeholder: with an inset of 16 and a width of 300, a chip
    // wanting 320 gets 300 - 32 = 268 and starts at x = 16. The lower bound of 0 keeps the width
    // from going negative when the placeholder is narrower than its two insets.
    const int width = std::min(size.width(), std::max(0, placeholder_->width() - 2 * kSideInset));
    counter_->setGeometry(placeholder_->width() - kSideInset - width, kTopInset, width,
                          size.height());
}

}  // namespace zarvel::app
