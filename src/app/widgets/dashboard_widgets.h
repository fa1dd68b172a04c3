// The pieces of the main feed: the rotating banner carousel and its cards, the
// category tiles, the company services banner, and what a banner tap opens.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "app/models/ad_banner.h"
#include "app/providers/loaded.h"
#include "app/theme/app_metrics.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/controls/pressable.h"

class QScrollArea;
class QTimer;

namespace tk {
class Chip;
class NetworkImage;
class PageDots;
class PagedView;
}  // namespace tk

namespace zarvel::app {

// Opens what a banner points at: a station, unit or news page on top, or an
// outside address in the user's browser; other targets do nothing.
void _openBanner(const AdBanner& banner, QWidget* from);
// The address a "url" banner opens: its value, with "https://" put in front
// when it does not begin with "http".
QString bannerAddress(const AdBanner& banner);

struct Category {
    QString key;
    QString label;
    QString icon;
};

// The nine categories of the feed, in order.
const QList<Category>& feedCategories();

// One banner: its picture (or the fallback gradient with a megaphone), a shade
// for legibility, the title and subtitle at the bottom and the "إعلان" plate.
class AdCard : public tk::Pressable {
    Q_OBJECT
public:
    AdCard(const AdBanner& banner, std::function<void()> onTap, QWidget* parent = nullptr);

    const AdBanner& banner() const { return banner_; }
    tk::NetworkImage* picture() const { return picture_; }
    // True while the fallback look is shown (no picture, or it failed).
    bool showsFallback() const;

    static constexpr qreal kRadius = AppRadius::banner;

protected:
    void paintEvent(QPaintEvent*) override {}
    void resizeEvent(QResizeEvent* event) override;
    // The ring is painted by the overlay, above the picture.
    void pressStateChanged() override;

private:
    class Overlay;

    AdBanner banner_;
    tk::NetworkImage* picture_;
    Overlay* overlay_;
};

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

// The row of category tiles; tapping one reports its key.
class CategoryChips : public QWidget {
    Q_OBJECT
public:
    CategoryChips(const QList<Category>& categories, const QString& selectedKey,
                  std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    void setSelectedKey(const QString& key);
    QString selectedKey() const { return selected_; }
    tk::Chip* chip(const QString& key) const;

private:
    QList<Category> categories_;
    QString selected_;
    std::function<void(const QString&)> onSelected_;
    QList<tk::Chip*> chips_;
    QScrollArea* scroll_;
};

// The card that leads to the company services screen.
class ServicesBanner : public tk::Pressable {
    Q_OBJECT
public:
    explicit ServicesBanner(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zarvel::app
