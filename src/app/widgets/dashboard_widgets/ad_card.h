// One banner of the feed's carousel.
#pragma once

#include <QWidget>

#include <functional>

#include "app/models/ad_banner.h"
#include "app/theme/app_metrics.h"
#include "toolkit/ui/controls/pressable.h"

namespace tk {
class NetworkImage;
}

namespace zarvel::app {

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

}  // namespace zarvel::app
