/*
 * Turns the feed's units into a searchable list of tiles and adds the chosen one to the compared
 * units. New feed data goes through _onUnits(), which replaces the list and the search built on
 * it; typing goes straight to _redraw(), which rebuilds the tiles from the current matches. A
 * click or Enter ends in _choose(), which closes the dialog once the unit is added. Arrow keys
 * reach _moveFocus() through an event filter on the text input and on the tiles.
 */
#include "app/screens/compare/compare_chooser.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/providers/compare_provider.h"
#include "app/providers/listings_provider.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/search_result_tile.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/state_stack.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const tk::TranslatedText kTitle{"CompareChooser",
                                QT_TRANSLATE_NOOP("CompareChooser", "اختر وحدة للمقارنة")};
const tk::TranslatedText kHint{
    "CompareChooser", QT_TRANSLATE_NOOP("CompareChooser", "ابحث بالاسم أو النوع أو المحطة")};
const tk::TranslatedText kNone{"CompareChooser",
                               QT_TRANSLATE_NOOP("CompareChooser", "لا توجد وحدات مطابقة")};
const tk::TranslatedText kClose{"CompareChooser", QT_TRANSLATE_NOOP("CompareChooser", "إغلاق")};
const QString kAllUnits = QStringLiteral("all");

// Tall enough for five rows; the dialog scrolls as a whole in short windows.
constexpr int kListHeight = 5 * 76;

QString unitSubtitle(const Listing& unit) {
    QStringList parts{unit.typeLabel(), unit.stationName};
    // Null and empty strings compare equal, so both kinds are dropped and a unit without a station
    // gets its type alone, with no separator.
    parts.removeAll(QString());
    return parts.join(QCoreApplication::translate("CompareChooser", "، "));
}

}  // namespace

const tk::TranslatedText CompareChooser::kAddedMark{"CompareChooser",
                                                    QT_TRANSLATE_NOOP("CompareChooser", "مضافة")};

CompareChooser::CompareChooser(QWidget* anyWidgetInWindow)
    : tk::ModalDialog(AppStyles::dialog(), kTitle, anyWidgetInWindow) {
    field_ = new tk::TextField(AppStyles::textField());
    field_->setHint(kHint);
    field_->setLeadingIcon(QStringLiteral("search"));
    // Key presses go to the inner line edit, so the filter sits there and not on field_.
    field_->lineEdit()->installEventFilter(this);
    contentLayout()->addWidget(field_);

    auto* body = new QWidget;
    // Fixed, so the dialog keeps its size as the results, the ring and the empty note take turns.
    body->setFixedHeight(kListHeight);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    states_ = makeStateStack(body);
    bodyLayout->addWidget(states_);
    area_ = new QScrollArea;
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->setAutoFillBackground(false);
    listContent_ = new QWidget;
    listLayout_ = new QVBoxLayout(listContent_);
    listLayout_->setContentsMargins(0, AppSpacing::xs, 0, AppSpacing::xs);
    listLayout_->setSpacing(AppSpacing::sm);
    area_->setWidget(listContent_);
    listContent_->setAutoFillBackground(false);  // after setWidget(), which turns it on
    states_->setContent(area_);
    contentLayout()->addWidget(body);

    auto* close = new tk::Button(AppStyles::textButton(), kClose);
    close->setAccessibleName(kClose);
    addAction(close, Rejected);

    connect(field_, &tk::TextField::textChanged, this, [this] { _redraw(); });
    // Enter stands for a click on the first tappable tile; the return stops it from clicking the
    // rest.
    connect(field_, &tk::TextField::returnPressed, this, [this] {
        for (SearchResultTile* tile : tiles())
            if (tile->isTappable()) {
                tile->click();
                return;
            }
    });
    units_ = listingsProvider().watch(kAllUnits, this, [this](const auto&) { _onUnits(); });
    _onUnits();
}

QList<SearchResultTile*> CompareChooser::tiles() const {
    return listContent_->findChildren<SearchResultTile*>(Qt::FindDirectChildrenOnly);
}

SearchResultTile* CompareChooser::tileOf(const QString& listingId) const {
    for (SearchResultTile* tile : tiles())
        if (tile->property("listingId").toString() == listingId) return tile;
    return nullptr;
}

void CompareChooser::_onUnits() {
    const auto& value = units_.value().value();
    // A failed load leaves the last good list in place.
    if (value && !value->failed) unitList_ = value->value;
    // Hits carry indices into unitList_, so the search has to be rebuilt whenever the list is
    // replaced.
    search_ = CatalogueSearch({}, unitList_);
    _redraw();
}

void CompareChooser::_redraw() {
    if (!units_.value().value()) {
        states_->showLoading();
        return;
    }
    // takeAt() hands over the item, and deleting that does not delete its widget, so both are
    // deleted here. The closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CompareUnits& compared = compareUnitsProvider();
    const QList<SearchHit> hits = search_.matchUnits(field_->text());
    for (const SearchHit& hit : hits) {
        const Listing& unit = unitList_[hit.index];
        auto* tile =
            new SearchResultTile(QStringLiteral("store"), unit.title, unitSubtitle(unit),
                                 listContent_, compared.contains(unit.id) ? kAddedMark : QString());
        tile->setProperty("listingId", unit.id);
        tile->installEventFilter(this);
        // Captures a copy of the unit, which stays valid after unitList_ is replaced by new feed
        // data.
        connect(tile, &tk::Card::clicked, this, [this, unit] { _choose(unit); });
        listLayout_->addWidget(tile);
    }
    listLayout_->addStretch(1);
    if (hits.isEmpty()) {
        states_->showEmpty(QString(), kNone);
    } else {
        states_->showContent();
    }
}

void CompareChooser::_choose(const Listing& unit) {
    // A result other than added leaves the dialog open.
    if (compareUnitsProvider().add(unit) == CompareUnits::AddResult::added) accept();
}

// Steps through the tappable tiles and passes over the others. From the field, where at is -1,
// Down goes to tile 0. From tile 0, Up gives -1 and returns to the field. On the last of three
// tiles, Down gives 3 and the focus stays.
void CompareChooser::_moveFocus(int step) {
    QList<SearchResultTile*> open;
    for (SearchResultTile* tile : tiles())
        if (tile->isTappable()) open << tile;
    if (open.isEmpty()) return;
    // With the focus in the field the cast gives null, which is not in the list, so indexOf()
    // returns -1.
    const int at = int(open.indexOf(qobject_cast<SearchResultTile*>(focusWidget())));
    const int next = at < 0 ? (step > 0 ? 0 : -1) : at + step;
    if (next < 0) {
        field_->lineEdit()->setFocus(Qt::BacktabFocusReason);
        return;
    }
    if (next >= open.size()) return;
    open[next]->setFocus(Qt::TabFocusReason);
    area_->ensureWidgetVisible(open[next]);
}

bool CompareChooser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool fromField = watched == field_->lineEdit();
        const bool fromTile = qobject_cast<SearchResultTile*>(watched) != nullptr;
        if ((fromField || fromTile) && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            _moveFocus(key == Qt::Key_Down ? 1 : -1);
            // Consumed, so the arrows do not also reach the line edit or the tile.
            return true;
        }
    }
    return tk::ModalDialog::eventFilter(watched, event);
}

}  // namespace zarvel::app
