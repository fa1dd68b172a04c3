#include "app/screens/search_screen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <memory>

#include "app/providers/listings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/search_result_tile.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/accessible.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const tk::TranslatedText kHint{"SearchScreen",
                               QT_TRANSLATE_NOOP("SearchScreen", "ابحث عن محطة، متجر...")};
const tk::TranslatedText kInvitation{"SearchScreen",
                                     QT_TRANSLATE_NOOP("SearchScreen", "ابحث عن المحطات والمتاجر")};
const tk::TranslatedText kNoMatch{"SearchScreen",
                                  QT_TRANSLATE_NOOP("SearchScreen", "لا توجد نتائج مطابقة")};
const tk::TranslatedText kNoMatchAdvice{
    "SearchScreen",
    QT_TRANSLATE_NOOP("SearchScreen",
                      "جرّب كلمة أقصر، أو اسم محطة أو مدينة أو نوع وحدة مثل مطعم أو صيدلية")};
const QString kAllUnits = QStringLiteral("all");
// How long typing pauses before a reader is told how many results there are
// (not once a key: the count would cut off the echo of each letter).
constexpr int kAnnounceAfterMs = 700;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const tk::TextFieldStyle& queryStyle() {
    // The field is the title bar: no fill, no outline, in the large body style.
    static const tk::TextFieldStyle style = [] {
        tk::TextFieldStyle s = AppStyles::textField();
        s.fill = Qt::transparent;
        // Both border states are cleared; with only the plain one cleared, an outline would appear
        // as soon as the field took the focus.
        s.border = s.focusedBorder = Qt::transparent;
        s.borderWidth = s.focusedBorderWidth = 0;
        s.padding = {AppSpacing::sm, AppSpacing::md, AppSpacing::sm, AppSpacing::md};
        s.font = T::font(TextStyle::bodyLarge);
        return s;
    }();
    return style;
}

QString joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty()) kept << part;
    return kept.join(QCoreApplication::translate("SearchScreen", "، "));
}

}  // namespace

// The results as the list's records, one tile each. The rows hold the lists
// the results point into (shared, not copied), so a tile never reads a list
// the screen has since let go. A result is known by its place: a new query
// hands each tile the result now at its place, and the keyboard stays there.
class SearchScreen::Rows final : public tk::ListRows {
public:
    explicit Rows(SearchScreen* screen) : screen_(screen) {}

    QList<Station> stations;
    QList<Listing> units;
    QList<SearchHit> hits;

    bool isStation(int index) const { return hits[index].kind == SearchHit::Kind::station; }
    const Station& station(int index) const { return stations.at(hits[index].index); }
    const Listing& unit(int index) const { return units.at(hits[index].index); }
    QString title(int index) const {
        return isStation(index) ? station(index).shownName() : unit(index).title;
    }
    QString subtitle(int index) const {
        return isStation(index) ? stationSubtitle(station(index)) : unitSubtitle(unit(index));
    }
    QString path(int index) const {
        return isStation(index) ? routes::station(station(index).id)
                                : routes::property(unit(index).id);
    }

    int count() const override { return int(hits.size()); }
    QString key(int index) const override { return QString::number(index); }
    int rowHeight(int, int) const override { return SearchResultTile::tileHeight(); }
    QWidget* createRow() override {
        auto* tile = new SearchResultTile(QString(), QString(), QString());
        QObject::connect(tile, &tk::Card::clicked, screen_, [screen = screen_, tile] {
            const int index = screen->list_->indexOf(tile);
            if (index >= 0) screen->_open(screen->rows_->path(index));
        });
        tile->installEventFilter(screen_);  // the arrows, before the list takes them
        return tile;
    }
    bool bindRow(QWidget* row, int index) override {
        return static_cast<SearchResultTile*>(row)->setResult(
            isStation(index) ? QStringLiteral("local_gas_station") : QStringLiteral("store"),
            title(index), subtitle(index));
    }
    QString accessibleName(int index) const override { return title(index); }
    QString accessibleDescription(int index) const override { return subtitle(index); }

private:
    SearchScreen* screen_;
};

SearchScreen::SearchScreen(QWidget* parent) : QWidget(parent) {
    // Title bar: back arrow, the query field filling the bar, the clear button.
    tk::PageScaffold* page = addScreenPage(this, QString());
    field_ = new tk::TextField(queryStyle());
    field_->setHint(kHint);
    field_->lineEdit()->installEventFilter(this);
    clear_ = new tk::IconButton(AppStyles::titleBar().iconButton, QStringLiteral("close"),
                                QCoreApplication::translate("SearchScreen", "مسح البحث"));
    clear_->hide();
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        field_->setText({});
        field_->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    page->titleBar()->setCentralWidget(field_);
    page->titleBar()->addTrailing(clear_);

    states_ = makeStateStack();
    connect(states_, &tk::StateStack::retryRequested, this, [] {
        stationsProvider().refresh();
        listingsProvider().refresh(kAllUnits);
    });
    page->setBody(states_);

    list_ = makeListView(AppSpacing::sm, AppSpacing::xxl, AppSpacing::sm);
    auto rows = std::make_unique<Rows>(this);
    rows_ = rows.get();
    list_->setRows(std::move(rows));
    states_->setContent(list_);

    announce_ = new QTimer(this);
    announce_->setSingleShot(true);
    announce_->setInterval(kAnnounceAfterMs);
    connect(announce_, &QTimer::timeout, this,
            [this] { tk::accessible::announce(this, announcement_); });

    // Every change of the text redraws at once: no delay, no trimming.
    connect(field_, &tk::TextField::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        _redraw();
    });
    // Enter in the field opens the best result.
    connect(field_, &tk::TextField::returnPressed, this, [this] {
        if (view_ == View::results && rows_->count() > 0) _open(rows_->path(0));
    });

    stations_ = stationsProvider().watch(this, [this](const auto&) { _onData(); });
    units_ = listingsProvider().watch(kAllUnits, this, [this](const auto&) { _onData(); });
    _onData();

    // The user can type at once.
    QTimer::singleShot(0, field_->lineEdit(),
                       [edit = field_->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
    field_->lineEdit()->setFocus(Qt::OtherFocusReason);
}

QList<SearchResultTile*> SearchScreen::results() const {
    QList<SearchResultTile*> tiles;
    for (QWidget* row : list_->builtRows()) tiles.append(static_cast<SearchResultTile*>(row));
    return tiles;
}

QString SearchScreen::errorText() const {
    return states_->state() == tk::StateStack::State::error ? states_->message() : QString();
}

tk::Button* SearchScreen::retryButton() const {
    return states_->retryButton();
}

QString SearchScreen::stationSubtitle(const Station& station) {
    return joined({station.city, station.governorate});
}

QString SearchScreen::unitSubtitle(const Listing& unit) {
    return joined({unit.stationName, unit.city});
}

void SearchScreen::_onData() {
    const auto& stations = stations_.value();
    const auto& units = units_.value();
    // Keep what was last loaded while a reload runs.
    // A reload in the background (the home shell's periodic one) changes nothing
    // until its result is in.
    if (stations.isRefreshing() || units.isRefreshing()) return;
    // Each list is replaced only when its source has a usable value. If 40 units are loaded and
    // the next reload fails, those 40 stay searchable.
    if (stations.value()) stationList_ = *stations.value();
    if (units.value() && !units.value()->failed) unitList_ = units.value()->value;
    // Rebuilt from both current lists every time, because the hit indexes are used on these same
    // lists later.
    search_ = CatalogueSearch(stationList_, unitList_);
    _redraw();
}

void SearchScreen::_redraw() {
    if (field_->text().isEmpty()) {
        view_ = View::invitation;
        states_->showEmpty(QStringLiteral("search"), kInvitation);
        announce_->stop();
        shownQuery_.clear();
        return;
    }
    const auto& stations = stations_.value();
    const auto& units = units_.value();
    if (!stations.value() && stations.hasError()) {
        view_ = View::error;
        states_->showError(stations.errorMessage());
        return;
    }
    // The units' source keeps an empty list for a failed load and says so.
    if (units.value() && units.value()->failed && unitList_.isEmpty()) {
        view_ = View::error;
        states_->showError(units.value()->failureMessage);
        return;
    }
    if (!stations.value() || !units.value()) {
        view_ = View::loading;
        states_->showLoading();
        return;
    }
    const QList<SearchHit> hits = search_.match(field_->text());
    if (hits.isEmpty()) {
        view_ = View::noMatch;
        states_->showEmpty(QStringLiteral("search_off"), kNoMatch, kNoMatchAdvice);
        _announceLater(kNoMatch);
        return;
    }
    _showResults(hits);
    _announceLater(
        QCoreApplication::translate("SearchScreen", "%n نتيجة", nullptr, int(hits.size())));
}

void SearchScreen::_showResults(const QList<SearchHit>& hits) {
    // New data for the same query (a reload) keeps the list where it stands,
    // and the keyboard on its place; a new query starts at the top.
    if (field_->text() != shownQuery_) list_->verticalScrollBar()->setValue(0);
    shownQuery_ = field_->text();
    // The lists the hits point into, as the search was built from them.
    rows_->stations = stationList_;
    rows_->units = unitList_;
    rows_->hits = hits;
    list_->recordsChanged();
    view_ = View::results;
    states_->showContent();
}

void SearchScreen::_announceLater(const QString& text) {
    announcement_ = text;
    announce_->start();
}

void SearchScreen::_moveFocus(int step) {
    if (view_ != View::results || rows_->count() == 0) return;
    const int at = list_->indexOf(qobject_cast<SearchResultTile*>(focusWidget()));
    const int next = at < 0 ? (step > 0 ? 0 : -1) : at + step;
    if (next < 0) {
        field_->lineEdit()->setFocus(Qt::BacktabFocusReason);
        return;
    }
    if (next >= rows_->count()) return;
    // Built at once when it was not, scrolled into view with a margin.
    if (QWidget* tile = list_->scrollToIndex(next))
        tile->setFocus(Qt::TabFocusReason);  // a keyboard reason: the focus ring shows
}

void SearchScreen::_open(const QString& path) {
    open(this, path);
}

// Receives the keys that the focused child left unhandled, which Qt passes up to the parent. Other
// keys go to the base class so that they can travel further up.
void SearchScreen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            _moveFocus(1);
            return;
        case Qt::Key_Up:
            _moveFocus(-1);
            return;
        case Qt::Key_Escape:
            goBack(this);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool SearchScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // The cast is valid only because other event types have returned above.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (qobject_cast<SearchResultTile*>(watched) && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        _moveFocus(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    // Up is left to the line edit, since nothing lies above the field. Returning true stops the
    // event, so the line edit never sees the keys handled here.
    if (watched == field_->lineEdit()) {
        if (key == Qt::Key_Down) {
            _moveFocus(1);
            return true;
        }
        if (key == Qt::Key_Escape) {
            goBack(this);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zarvel::app
