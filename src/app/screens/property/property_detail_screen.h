// The unit page, opened on top at "/property/:id": a picture gallery in a
// collapsing header, price, status and kind, the unit's attributes ("المواصفات"), the location,
// the description and features, and a floating bar with "احجز زيارة". Units
// that cannot be booked or viewed show the unavailable page.
#pragma once

#include <QWidget>

#include <optional>

#include "app/models/listing.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

class QVBoxLayout;

namespace tk {
class Button;
class CollapsingHeaderPage;
class PageDots;
class PagedView;
class PageScaffold;
class StateStack;
}  // namespace tk

namespace zarvel::app {

class DesktopMapPlaceholder;

class PropertyDetailScreen : public QWidget {
    Q_OBJECT
public:
    // `failed`: the load failed (other than "no such unit"): the load-error look
    // with the failure's message and a retry, under the page's title bar.
    enum class View { loading, error, unavailable, unit, failed };

    explicit PropertyDetailScreen(const QString& id, QWidget* parent = nullptr);

    QString id() const { return id_; }
    View view() const { return view_; }
    // The listing on the unit page (none on the other pages).
    const std::optional<Listing>& listing() const { return shown_; }

    // Gallery state: the picture on display and its counter ("3/5"; empty for
    // fewer than two pictures).
    int currentImage() const { return currentImage_; }
    QString counterText() const;
    tk::PagedView* gallery() const { return gallery_; }
    tk::PageDots* dots() const { return dots_; }
    tk::CollapsingHeaderPage* page() const { return page_; }
    // The location map, or null when the section is hidden.
    DesktopMapPlaceholder* locationMap() const { return map_; }
    tk::Button* mapsButton() const { return mapsButton_; }
    tk::Button* bookButton() const { return bookButton_; }
    // The load's states, with the unit's page as their content.
    tk::StateStack* states() const { return states_; }

    // The long currency label of the header: "جنيه / سنة", "جنيه / شهرياً", or
    // the unit as it is.
    static QString _currencyLabel(const QString& priceUnit);
    // Header price: the whole number (50000), or "السعر عند التواصل".
    static QString headerPriceText(const Listing& listing);
    // Bottom bar price: "50K ج/شهر", or "تواصل للسعر".
    static QString barPriceText(const Listing& listing);
    // The web map address of the location button.
    static QString mapsAddress(const Listing& listing);
    // True when the location section is shown.
    static bool hasLocation(const Listing& listing);

private:
    void _show(const tk::AsyncValue<Loaded<std::optional<Listing>>>& value);
    void _enter(View view, const QString& title);
    QWidget* _unavailablePage();
    QWidget* _unitPage(const Listing& listing);
    QWidget* _gallery(const Listing& listing);
    QWidget* _priceRow(const Listing& listing);
    QWidget* _chipsRow(const Listing& listing);
    QWidget* _attributesGrid(const Listing& listing);
    QWidget* _location(const Listing& listing);
    QWidget* _description(const Listing& listing);
    QWidget* _features(const Listing& listing);
    QWidget* _bottomBar(const Listing& listing);
    void _setCurrentImage(int index);

    QString id_;
    tk::Subscription<Loaded<std::optional<Listing>>> listing_;
    std::optional<Listing> shown_;
    View view_ = View::loading;
    tk::PageScaffold* frame_;
    tk::StateStack* states_;
    int currentImage_ = 0;
    int imageCount_ = 0;
    tk::CollapsingHeaderPage* page_ = nullptr;
    tk::PagedView* gallery_ = nullptr;
    tk::PageDots* dots_ = nullptr;
    QWidget* counter_ = nullptr;
    DesktopMapPlaceholder* map_ = nullptr;
    tk::Button* mapsButton_ = nullptr;
    tk::Button* bookButton_ = nullptr;
};

}  // namespace zarvel::app
