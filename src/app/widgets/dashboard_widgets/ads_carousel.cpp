/*
 * Shows the banners from a provider as a row of paged cards that turns itself on a timer. Each
 * provider value goes through showValue, which either hands a list to showBanners or empties the
 * view. The page index has one route back: the view's pageChanged signal updates currentPage_ and
 * the dots, whether a user or the timer turned the page. The timer keeps running even with no
 * cards, and advance drops the ticks it cannot use.
 */
#include "app/widgets/dashboard_widgets/ads_carousel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>

#include "app/providers/banners_provider.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_motion.h"
#include "app/theme/app_styles.h"
#include "app/widgets/dashboard_widgets/ad_card.h"
#include "app/widgets/dashboard_widgets/banner_target.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/layout/paged_view.h"

namespace zarvel::app {

namespace {

constexpr int kAdvanceMilliseconds = 4000;
constexpr int kDotsGap = 10;  // between the band and its dots

}  // namespace

AdsCarousel::AdsCarousel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdsCarousel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kDotsGap);
    band_ = new QWidget(this);
    band_->setFixedHeight(kBandHeight);
    auto* bandLayout = new QVBoxLayout(band_);
    bandLayout->setContentsMargins(AppSpacing::pageInset, 0, AppSpacing::pageInset, 0);
    pages_ = new tk::PagedView(band_);
    pages_->setAnimation(AppMotion::carousel);
    pages_->setAccessibleName(QCoreApplication::translate("AdsCarousel", "الإعلانات"));
    // Only the slide in view is there for Tab and a reader; the arrows turn it.
    pages_->setOutOfViewPagesHidden(true);
    bandLayout->addWidget(pages_);
    layout->addWidget(band_);
    dots_ = new tk::PageDots(AppStyles::pageDots(), this);
    layout->addWidget(dots_, 0, Qt::AlignHCenter);
    dots_->hide();

    connect(pages_, &tk::PagedView::pageChanged, this, [this](int index) {
        currentPage_ = index;
        dots_->setCurrent(index);
    });

    timer_ = new QTimer(this);
    timer_->setInterval(kAdvanceMilliseconds);
    connect(timer_, &QTimer::timeout, this, &AdsCarousel::advance);
    timer_->start();

    // Comes last because showValue uses the band, view and dots built above. The call by hand
    // shows the value already held, without waiting for a change.
    banners_ = bannersProvider().watch(
        this, [this](const tk::AsyncValue<Loaded<QList<AdBanner>>>& value) { showValue(value); });
    showValue(banners_.value());
}

AdCard* AdsCarousel::card(int index) const {
    return qobject_cast<AdCard*>(pages_->page(index));
}

void AdsCarousel::advance() {
    if (!pages_->isAttached()) return;
    // Also keeps the modulo below from dividing by zero. With 3 pages the index runs 0, 1, 2, 0.
    if (pageCount_ == 0) return;
    // A card that has the keyboard focus stays in view while it is read.
    if (QWidget* focus = QApplication::focusWidget(); focus && pages_->isAncestorOf(focus)) return;
    pages_->animateToPage((currentPage_ + 1) % pageCount_);
}

void AdsCarousel::showValue(const tk::AsyncValue<Loaded<QList<AdBanner>>>& value) {
    // A failed load shows as no banners: the carousel never reports failures.
    if (value.hasData() || (value.value() && !value.hasError())) {
        showBanners(value.value()->value);
        return;
    }
    // Loading keeps the band's height so the page does not jump; an error shows nothing.
    const bool loading = value.isLoading();
    pages_->clearPages();
    // Emptied together with the pages, so the same list arriving later differs in size and its
    // cards are built again.
    shown_.clear();
    pageCount_ = 0;
    band_->setVisible(loading);
    dots_->hide();
}

void AdsCarousel::showBanners(const QList<AdBanner>& banners) {
    pageCount_ = int(banners.size());
    // If the list shrinks from 5 to 3 while page 4 is in view, the carousel returns to 0; page 1
    // would stay.
    if (currentPage_ >= pageCount_) currentPage_ = 0;
    band_->setVisible(!banners.isEmpty());
    dots_->setVisible(!banners.isEmpty());
    // An unchanged list keeps its cards and their loaded pictures. The size test must come before
    // std::equal, which would otherwise read past the end of shown_. A new AdBanner field that
    // affects a card or its tap has to join this comparison.
    if (!hasShown_ || banners.size() != shown_.size() ||
        !std::equal(banners.begin(), banners.end(), shown_.begin(),
                    [](const AdBanner& a, const AdBanner& b) {
                        return a.title == b.title && a.subtitle == b.subtitle &&
                               a.imageUrl == b.imageUrl && a.targetType == b.targetType &&
                               a.targetValue == b.targetValue;
                    })) {
        pages_->clearPages();
        // The tap callback copies the banner, since it runs long after the list passed in here may
        // be gone.
        for (const AdBanner& banner : banners)
            pages_->addPage(new AdCard(banner, [this, banner] { _openBanner(banner, this); }));
        shown_ = banners;
        hasShown_ = true;
    }
    if (pageCount_ > 0) pages_->setCurrentIndex(currentPage_);
    dots_->setCount(pageCount_);
    dots_->setCurrent(currentPage_);
}

}  // namespace zarvel::app
