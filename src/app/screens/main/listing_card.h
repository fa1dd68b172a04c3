// The cell of the main feed's grid: one unit with its picture, status and
// "featured" badges, price, title, area and floor, and where it is. A tap (or
// Enter / Space) opens the unit's page on top.
//
//   +---------------------------+
//   | [status]        [featured]|
//   |         picture 118       |
//   +---------------------------+
//   | price currency             |
//   | title ...                  |
//   |           (free)           |
//   | area • floor               |
//   | pin  station / city   chev |
//   +---------------------------+
#pragma once

#include "app/models/listing.h"
#include "toolkit/ui/controls/card.h"

namespace tk {
class NetworkImage;
}

namespace zarvel::app {

class PlateLabel;

class ListingCard : public tk::Card {
    Q_OBJECT
public:
    explicit ListingCard(const Listing& listing, QWidget* parent = nullptr);

    const Listing& listing() const { return listing_; }

    // The texts as shown, for the reader and for tests.
    QString priceText() const;     // priceShort, or "السعر عند التواصل"
    QString currencyText() const;  // currencyShort, or empty when none is shown
    QString detailsText() const;   // "120 م² • الدور 2"
    QString locationText() const;  // station name, city or type label
    PlateLabel* statusBadge() const { return status_; }
    PlateLabel* featuredBadge() const { return featured_; }  // null when not featured
    tk::NetworkImage* picture() const { return picture_; }

    static QString detailsText(const Listing& listing);
    static QString locationText(const Listing& listing);
    // What a reader says for a card, in words: title, price with its period,
    // where it is, area and floor, status, and "featured" ("مميز").
    static QString spokenText(const Listing& listing);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openProperty();
    void placeChildren();

    Listing listing_;
    tk::NetworkImage* picture_;
    PlateLabel* status_;
    PlateLabel* featured_ = nullptr;
};

}  // namespace zarvel::app
