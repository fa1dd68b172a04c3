// The banners tab of the administration screen: every banner from
// "admin/app-banners" with its switch and delete button, and the floating
// "إعلان جديد" button that opens the banner dialog. Changes reload the list;
// their failures are silent. The list pulls to refresh; the empty state does not.
#pragma once

#include <QList>

#include "app/models/banner_item.h"
#include "app/screens/admin/admin_tab.h"
#include "toolkit/state/result.h"

namespace tk {
class FloatingButton;
class PullToRefresh;
class VirtualList;
}  // namespace tk

namespace zarvel::app {

class BannerDialog;
class BannerRow;

class BannersTab : public AdminTab {
    Q_OBJECT
public:
    explicit BannersTab(QWidget* parent = nullptr);

    const QList<BannerItem>& items() const;
    // The rows built: those of the banners in view, and a margin around them.
    QList<BannerRow*> rows() const;
    tk::VirtualList* list() const { return list_; }
    bool isEmptyShown() const;
    tk::PullToRefresh* pull() const { return pull_; }
    tk::FloatingButton* addButton() const { return add_; }

    void _load();
    void _toggle(const BannerItem& item, bool active);
    void _delete(const BannerItem& item);
    // Opens the dialog; a positive answer posts the new banner and reloads.
    BannerDialog* _addDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Rows;

    void render();
    void afterChange(tk::Result<nlohmann::json> reply);

    tk::PullToRefresh* pull_;
    tk::VirtualList* list_;
    // The banners, held by the list's rows that show them.
    Rows* rows_;
    tk::FloatingButton* add_;
};

}  // namespace zarvel::app
