#include "app/screens/search_screen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/providers/listings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/search_result_tile.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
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

const tk::TextFieldStyle& queryStyle() {
    // The field is the title bar: no fill, no outline, in the large body style.
    static const tk::TextFieldStyle style = [] {
        tk::TextFieldStyle s = AppStyles::textField();
        s.fill = Qt::transparent;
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

    area_ = new QScrollArea;
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->viewport()->setAutoFillBackground(false);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    listContent_ = new QWidget;
    tk::keyboard::setArrowGroup(listContent_);
    listContent_->setMaximumWidth(AppWidth::column);
    listLayout_ = new QVBoxLayout(listContent_);
    listLayout_->setContentsMargins(AppSpacing::pageInset, AppSpacing::sm, AppSpacing::pageInset,
                                    AppSpacing::xxl);
    listLayout_->setSpacing(AppSpacing::sm);
    area_->setWidget(listContent_);
    listContent_->setAutoFillBackground(false);  // after setWidget(), which turns it on
    states_->setContent(area_);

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
        const auto tiles = results();
        if (!tiles.isEmpty()) tiles.first()->click();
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
    return listContent_->findChildren<SearchResultTile*>(Qt::FindDirectChildrenOnly);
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
    if (stations.value()) stationList_ = *stations.value();
    if (units.value() && !units.value()->failed) unitList_ = units.value()->value;
    search_ = CatalogueSearch(stationList_, unitList_);
    _redraw();
}

void SearchScreen::_redraw() {
    if (field_->text().isEmpty()) {
        view_ = View::invitation;
        states_->showEmpty(QStringLiteral("search"), kInvitation);
        announce_->stop();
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
    // New data under a result the keyboard is on keeps the focus on its place.
    const int focused = int(results().indexOf(qobject_cast<SearchResultTile*>(focusWidget())));
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int shown = std::min<int>(int(hits.size()), kMaxTiles);
    for (int i = 0; i < shown; ++i) {
        const SearchHit& hit = hits[i];
        SearchResultTile* tile = nullptr;
        QString path;
        if (hit.kind == SearchHit::Kind::station) {
            const Station& station = stationList_[hit.index];
            tile = new SearchResultTile(QStringLiteral("local_gas_station"), station.shownName(),
                                        stationSubtitle(station), listContent_);
            path = routes::station(station.id);
        } else {
            const Listing& unit = unitList_[hit.index];
            tile = new SearchResultTile(QStringLiteral("store"), unit.title, unitSubtitle(unit),
                                        listContent_);
            path = routes::property(unit.id);
        }
        connect(tile, &tk::Card::clicked, this, [this, path] { _open(path); });
        tile->installEventFilter(this);  // the arrows, before the scroll area takes them
        listLayout_->addWidget(tile);
    }
    if (hits.size() > shown) {
        listLayout_->addWidget(
            makeText(QCoreApplication::translate("SearchScreen",
                                                 "تظهر أول %1 نتيجة من %2 — أضف كلمة لتضييق البحث")
                         .arg(shown)
                         .arg(hits.size()),
                     T::font(TextStyle::bodySmall), T::textMuted, listContent_));
    }
    listLayout_->addStretch(1);
    view_ = View::results;
    states_->showContent();
    if (focused >= 0 && focused < shown) results()[focused]->setFocus(Qt::TabFocusReason);
}

void SearchScreen::_announceLater(const QString& text) {
    announcement_ = text;
    announce_->start();
}

void SearchScreen::_moveFocus(int step) {
    const auto tiles = results();
    if (tiles.isEmpty() || view_ != View::results) return;
    const int at = int(tiles.indexOf(qobject_cast<SearchResultTile*>(focusWidget())));
    const int next = at < 0 ? (step > 0 ? 0 : -1) : at + step;
    if (next < 0) {
        field_->lineEdit()->setFocus(Qt::BacktabFocusReason);
        return;
    }
    if (next >= tiles.size()) return;
    tiles[next]->setFocus(Qt::TabFocusReason);  // a keyboard reason: the focus ring shows
    area_->ensureWidgetVisible(tiles[next]);
}

void SearchScreen::_open(const QString& path) {
    open(this, path);
}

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
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (qobject_cast<SearchResultTile*>(watched) && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        _moveFocus(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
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
