// The stations tab of the home shell: every station as a row card, with the
// list's loading, error and empty states and pull-to-refresh.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/station.h"
#include "toolkit/state/provider.h"

class QScrollArea;
class QVBoxLayout;

namespace tk {
class Button;
class PullToRefresh;
class StateStack;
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
    QList<StationRowCard*> cards() const;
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
    QScrollArea* area_;
    QWidget* listContent_;
    QVBoxLayout* listLayout_;
};

}  // namespace zarvel::app
