// The stations tab of the home shell: every station as a row card, with the
// list's loading, error and empty states and pull-to-refresh. Only the rows in
// view (and a margin) are built; a new list updates them in place.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/station.h"
#include "toolkit/state/provider.h"

namespace tk {
class Button;
class PullToRefresh;
class StateStack;
class VirtualList;
struct PullToRefreshStyle;
}  // namespace tk

namespace zarvel::app {

class StationRowCard;

class StationsTab : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, empty, list };

    explicit StationsTab(QWidget* parent = nullptr);

    View view() const { return view_; }
    // The rows built now, in the list's order.
    QList<StationRowCard*> cards() const;
    tk::VirtualList* list() const { return list_; }
    tk::PullToRefresh* pullToRefresh() const { return pull_; }
    tk::Button* retryButton() const;

    // The look of the pull-to-refresh ring on the catalogue's lists.
    static const tk::PullToRefreshStyle& refreshStyle();

private:
    void _show(const tk::AsyncValue<QList<Station>>& value);
    void _showList(const QList<Station>& stations);

    tk::Subscription<QList<Station>> stations_;
    View view_ = View::loading;
    tk::StateStack* states_;
    tk::PullToRefresh* pull_;
    tk::VirtualList* list_;
};

}  // namespace zarvel::app
