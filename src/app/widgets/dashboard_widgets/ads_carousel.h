// The feed's banner carousel.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/ad_banner.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

class QTimer;

namespace tk {
class PageDots;
class PagedView;
}  // namespace tk

namespace zarvel::app {
class AdCard;
}

namespace zarvel::app {

// The banner band: 150 high while loading, nothing when there are no banners,
// else one card per banner with page dots; it moves on by itself every 4 seconds.
class AdsCarousel : public QWidget {
    Q_OBJECT
public:
    explicit AdsCarousel(QWidget* parent = nullptr);

    static constexpr int kBandHeight = 150;

    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    tk::PagedView* pages() const { return pages_; }
    tk::PageDots* dots() const { return dots_; }
    QTimer* advanceTimer() const { return timer_; }
    AdCard* card(int index) const;

public slots:
    // One auto-advance step (what the timer runs).
    void advance();

private:
    void showValue(const tk::AsyncValue<Loaded<QList<AdBanner>>>& value);
    void showBanners(const QList<AdBanner>& banners);

    tk::Subscription<Loaded<QList<AdBanner>>> banners_;
    QList<AdBanner> shown_;
    bool hasShown_ = false;
    QWidget* band_;
    tk::PagedView* pages_;
    tk::PageDots* dots_;
    QTimer* timer_;
    int currentPage_ = 0;
    int pageCount_ = 0;
};

}  // namespace zarvel::app
