// The app administration screen ("/app-admin"): a title bar with three tabs
// (statistics, banners, bookings) over swipeable pages; the tab strip and the
// pager move together. A tab is built when its page comes into view and
// discarded when it leaves, so showing it again loads afresh.
#pragma once

#include <QList>
#include <QWidget>

namespace tk {
class PagedView;
class TabStrip;
class TitleBar;
}  // namespace tk

namespace zarvel::app {

class AdminTab;
class TabSlot;

class AppAdminScreen : public QWidget {
    Q_OBJECT
public:
    explicit AppAdminScreen(QWidget* parent = nullptr);

    static constexpr int kTabCount = 3;

    tk::TitleBar* titleBar() const { return bar_; }
    tk::TabStrip* tabs() const { return _tabs; }
    tk::PagedView* pager() const { return pager_; }
    // The tab on page `index`, or null while that page is out of view.
    AdminTab* tab(int index) const;

private:
    void onTabChosen(int index);
    void onPageChanged(int index);
    void scheduleSync();
    void syncSlots();

    tk::TitleBar* bar_;
    tk::TabStrip* _tabs;
    tk::PagedView* pager_;
    QList<TabSlot*> slots_;
    bool syncScheduled_ = false;
    int jumpTarget_ = -1;  // the page a tap is moving to; pages passed on the way stay empty
};

}  // namespace zarvel::app
