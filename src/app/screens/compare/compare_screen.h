// The compare screen, opened on top at "/compare": the session's compared
// units side by side (the current one marked in gold) over a table of seven
// rows, with a chooser to add a unit and "اختيار" to open the current unit's
// page. Its units come from CompareUnits (compareUnitsProvider).
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "app/models/listing.h"
#include "app/models/station.h"
#include "app/providers/loaded.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/state/provider.h"

class QVBoxLayout;

namespace tk {
class StateStack;
class Button;
class Card;
}  // namespace tk

namespace zarvel::app {

class CompareScreen : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, empty, table };

    struct Row {
        QString label;
        QStringList values;  // one per unit, in the units' order
        bool operator==(const Row&) const = default;
    };

    explicit CompareScreen(QWidget* parent = nullptr);

    View view() const { return view_; }
    tk::Button* addButton() const { return add_; }          // "إضافة" in the title bar
    tk::Button* addUnitButton() const { return addUnit_; }  // "إضافة متجر"
    tk::Button* chooseButton() const { return choose_; }    // "اختيار"
    // The units of the header band, in order.
    QList<tk::Card*> headerUnits() const;
    // The rows on screen.
    const QList<Row>& shownRows() const { return rows_; }

    // The seven rows for `units`; the rating is that of the unit's station,
    // found by name in `stations`. A value a unit lacks is kMissing.
    static QList<Row> rows(const QList<Listing>& units, const QList<Station>& stations);
    static const QString kMissing;  // "—"
    static const tk::TranslatedText kFullMessage;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class HeaderBand;
    class Table;

    void _onFeed();
    void _rebuild();
    void _openChooser();
    void _chooseCurrent();

    tk::Subscription<Loaded<QList<Listing>>> feed_;
    tk::Subscription<QList<Station>> stations_;
    QList<Row> rows_;
    View view_ = View::loading;
    tk::Button* add_;
    tk::Button* addUnit_;
    tk::Button* choose_;
    tk::StateStack* states_;
    HeaderBand* header_;
    Table* table_;
};

}  // namespace zarvel::app
