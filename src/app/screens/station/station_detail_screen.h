// The station page, opened on top at "/station/:id": a collapsing header, the
// station's badges, address, hours and description, a map preview, the key
// figures, the shops section and a fixed bottom bar.
#pragma once

#include <QLabel>
#include <QWidget>

#include <optional>

#include "app/models/station.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

class QVBoxLayout;

namespace tk {
class Button;
class CollapsingHeaderPage;
class PageScaffold;
class StateStack;
}  // namespace tk

namespace zarvel::app {

class DesktopMapPlaceholder;

// The page of one loaded station.
class StationDetailContent : public QWidget {
    Q_OBJECT
public:
    explicit StationDetailContent(const Station& station, QWidget* parent = nullptr);

    const Station& station() const { return station_; }
    tk::CollapsingHeaderPage* page() const { return page_; }
    DesktopMapPlaceholder* mapPreview() const { return map_; }

    // The texts the page shows.
    static QString ratingText(const Station& station);    // one decimal: 3.75 gives "3.8"
    static QString hoursText(const Station& station);     // empty when openTime is "00:00"
    static QString areaText(const Station& station);      // "1500.0 م²"
    static QString shopsText(const Station& station);     // "3/10"
    static QString servicesText(const Station& station);  // "مكيف، موقف" or "---"

private:
    QWidget* _header();
    QWidget* _headerBlock();
    QWidget* _infoSection();
    QWidget* _shopsSection();
    void _addShopCards(QVBoxLayout* layout);
    QWidget* _bottomBar();

    Station station_;
    tk::CollapsingHeaderPage* page_;
    DesktopMapPlaceholder* map_ = nullptr;
};

class StationDetailScreen : public QWidget {
    Q_OBJECT
public:
    // `failed`: the load failed (other than "no such station"): the load-error
    // look with the failure's message and a retry.
    enum class View { loading, notFound, station, error, failed };

    explicit StationDetailScreen(const QString& id, QWidget* parent = nullptr);

    QString id() const { return id_; }
    View view() const { return view_; }
    StationDetailContent* content() const { return content_; }
    // The load's states, with the station's page as their content.
    tk::StateStack* states() const { return states_; }

private:
    void _show(const tk::AsyncValue<Loaded<std::optional<Station>>>& value);
    void _enter(View view, const QString& title);

    QString id_;
    tk::Subscription<Loaded<std::optional<Station>>> station_;
    View view_ = View::loading;
    tk::PageScaffold* page_;
    tk::StateStack* states_;
    StationDetailContent* content_ = nullptr;
};

}  // namespace zarvel::app
