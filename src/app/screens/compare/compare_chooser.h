// The chooser of the compare screen: a dialog with a search field over the
// units of the feed (matched as the search screen matches), from which one
// unit is added to the session's compared units. Units already compared are
// marked and take no tap. Escape or "إغلاق" closes it.
//
//   auto* chooser = new CompareChooser(anyWidgetInWindow);
//   chooser->open();  // deletes itself once closed
#pragma once

#include <QList>

#include "app/models/listing.h"
#include "app/providers/loaded.h"
#include "app/services/catalogue_search.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/state/provider.h"
#include "toolkit/ui/dialogs/modal_dialog.h"

class QScrollArea;
class QVBoxLayout;

namespace tk {
class StateStack;
class TextField;
}  // namespace tk

namespace zarvel::app {

class SearchResultTile;

class CompareChooser : public tk::ModalDialog {
    Q_OBJECT
public:
    explicit CompareChooser(QWidget* anyWidgetInWindow);

    tk::TextField* queryField() const { return field_; }
    QList<SearchResultTile*> tiles() const;
    // The tile of a unit, by its id; nullptr when it is not listed.
    SearchResultTile* tileOf(const QString& listingId) const;

    static const tk::TranslatedText kAddedMark;  // "مضافة"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _onUnits();
    void _redraw();
    void _choose(const Listing& unit);
    void _moveFocus(int step);

    tk::Subscription<Loaded<QList<Listing>>> units_;
    QList<Listing> unitList_;
    CatalogueSearch search_;
    tk::TextField* field_;
    tk::StateStack* states_;
    QScrollArea* area_;
    QWidget* listContent_;
    QVBoxLayout* listLayout_;
};

}  // namespace zarvel::app
