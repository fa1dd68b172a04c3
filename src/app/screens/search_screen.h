// The search screen, opened on top at "/search": a query field in the title
// bar and, as the user types, the stations and units that match, stations
// first. Results come from the station list and the units feed the app
// already reads; matching is CatalogueSearch's. Tiles are built only for the
// results in view (a space lists the whole catalogue).
#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "app/models/listing.h"
#include "app/models/station.h"
#include "app/providers/loaded.h"
#include "app/services/catalogue_search.h"
#include "toolkit/state/provider.h"

namespace tk {
class Button;
class IconButton;
class StateStack;
class TextField;
class VirtualList;
}  // namespace tk

namespace zarvel::app {

class SearchResultTile;

class SearchScreen : public QWidget {
    Q_OBJECT
public:
    enum class View { invitation, loading, error, noMatch, results };

    explicit SearchScreen(QWidget* parent = nullptr);

    View view() const { return view_; }
    tk::TextField* queryField() const { return field_; }
    tk::IconButton* clearButton() const { return clear_; }
    tk::Button* retryButton() const;
    // The tiles built: those of the results in view, and a margin around them.
    QList<SearchResultTile*> results() const;
    tk::VirtualList* list() const { return list_; }
    // The error text shown on a failed load.
    QString errorText() const;

    // What a result shows under its title: "city، governorate" for a station,
    // "station، city" for a unit (empty parts left out).
    static QString stationSubtitle(const Station& station);
    static QString unitSubtitle(const Listing& unit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Rows;

    void _onData();
    void _redraw();
    void _showResults(const QList<SearchHit>& hits);
    void _moveFocus(int step);
    void _open(const QString& path);
    void _announceLater(const QString& text);

    tk::Subscription<QList<Station>> stations_;
    tk::Subscription<Loaded<QList<Listing>>> units_;
    QList<Station> stationList_;
    QList<Listing> unitList_;
    CatalogueSearch search_;

    View view_ = View::invitation;
    tk::TextField* field_;
    tk::IconButton* clear_;
    tk::StateStack* states_;
    tk::VirtualList* list_;
    Rows* rows_;
    // The query the list shows results for: a new one starts at the top.
    QString shownQuery_;
    QTimer* announce_;
    QString announcement_;
};

}  // namespace zarvel::app
