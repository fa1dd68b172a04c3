// One banner of the administration list: thumbnail, title and target, the
// on/off switch and the delete button. The switch shows the stored state: a
// change is reported and undone until the list reloads with the new state.
#pragma once

#include <functional>

#include "app/models/banner_item.h"
#include "toolkit/ui/controls/card.h"

namespace tk {
class IconButton;
class NetworkImage;
class Switch;
}  // namespace tk

namespace zarvel::app {

class CardText;

class BannerRow : public tk::Card {
    Q_OBJECT
public:
    using OnToggle = std::function<void(const BannerItem&, bool active)>;
    using OnDelete = std::function<void(const BannerItem&)>;

    BannerRow(const BannerItem& item, const QString& siteRoot, OnToggle onToggle, OnDelete onDelete,
              QWidget* parent = nullptr);

    const BannerItem& item() const { return item_; }
    // Shows `item` instead; true when what the row shows changed.
    bool setItem(const BannerItem& item);
    tk::Switch* activeSwitch() const { return switch_; }
    tk::IconButton* deleteButton() const { return delete_; }
    // The thumbnail's picture, or null when the banner has none.
    tk::NetworkImage* thumbnail() const;

    static constexpr int kThumbnail = 56;

private:
    void showItem();

    BannerItem item_;
    QString siteRoot_;
    QWidget* empty_;
    tk::NetworkImage* picture_;
    CardText* title_;
    CardText* target_;
    tk::Switch* switch_;
    tk::IconButton* delete_;
};

}  // namespace zarvel::app
