// The stations tab of the home shell: every station as a row card, with the
// list's loading, error and empty states and pull-to-refresh.
#pragma once

#include <QList>
#include <QWidget>

#include "app/models/station.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/text/text_line.h"

class QScrollArea;
class QVBoxLayout;

namespace tk {
class Button;
class PullToRefresh;
class StateStack;
struct PullToRefreshStyle;
}  // namespace tk

namespace zarvel::app {

// One station as a tappable row; a tap opens the station's page on top.
class StationRowCard : public tk::Card {
    Q_OBJECT
public:
    explicit StationRowCard(const Station& station, QWidget* parent = nullptr);

    const Station& station() const { return station_; }

    // The texts the card shows.
    static QString locationText(const Station& station);  // city + "، " + governorate
    static QString ratingText(const Station& station);    // 4 gives "4.0"
    static QString openingText(const Station& station);   // "مفتوح الآن" or "مغلق"
    static QString unitsText(const Station& station);     // "3 وحدة متاحة"
    static QString parkingText(const Station& station);   // "20 موقف"

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The row's texts, laid out for one width, direction and font generation.
    struct Lines {
        tk::TextLine name, location, rating, opening, units, parking;
        qreal endColumn = 0;  // the rating and the opening badge
        int width = -1;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        int generation = -1;
    };
    const Lines& lines();

    Station station_;
    Lines lines_;
};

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
