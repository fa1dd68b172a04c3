#include "app/screens/compare/compare_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/models/number_text.h"
#include "app/providers/compare_provider.h"
#include "app/providers/listings_provider.h"
#include "app/providers/stations_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/compare/compare_chooser.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/platform_map.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/divider.h"
#include "toolkit/ui/layout/mirror.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

const QString kTitle = QStringLiteral("مقارنة المتاجر");
const QString kAdd = QStringLiteral("إضافة");
const QString kAddUnit = QStringLiteral("إضافة متجر");
const QString kChoose = QStringLiteral("اختيار");
const QString kEmpty = QStringLiteral("لا توجد وحدات للمقارنة");
const QString kEmptyAdvice = QStringLiteral("أضف وحدة من «إضافة متجر» لتبدأ المقارنة");
const QString kAllUnits = QStringLiteral("all");

constexpr int kCircle = 48;
constexpr int kCircleIcon = 24;
constexpr int kSeparatorHeight = 48;
constexpr int kLabelCellWidth = 100;
constexpr int kCellPadding = 12;
constexpr int kNameLines = 2;

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QString priceText(const Listing& unit) {
    const QString currency = unit.currencyShort();
    if (unit.price <= 0 || currency.isEmpty()) return unit.priceShort();
    return unit.priceShort() + QLatin1Char(' ') + currency;
}

QString orMissing(const QString& text) {
    return text.trimmed().isEmpty() ? CompareScreen::kMissing : text;
}

const tk::CardStyle& unitCardStyle() {
    // No plate of its own: the circle and the name are the unit; the card
    // gives the tap, the keyboard focus ring and the hover.
    static const tk::CardStyle style = [] {
        tk::CardStyle s = AppStyles::tileCard();
        s.fill = Qt::transparent;
        s.outline = Qt::transparent;
        s.radius = AppRadius::tile;
        s.padding = {AppSpacing::xs, AppSpacing::xs, AppSpacing::xs, AppSpacing::xs};
        return s;
    }();
    return style;
}

// The circle with the store symbol and the unit's name under it.
class UnitFace : public QWidget {
public:
    UnitFace(const QString& name, bool current, QWidget* parent)
        : QWidget(parent), name_(name), current_(current) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QFontMetrics fm(T::font(TextStyle::bodyMedium));
        setFixedHeight(kCircle + AppSpacing::sm + kNameLines * fm.lineSpacing());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle((width() - kCircle) / 2.0, 0, kCircle, kCircle);
        if (current_) {
            p.setBrush(T::withOpacity(T::gold, 0.1));
            p.setPen(QPen(T::gold, 2));
            p.drawEllipse(circle.adjusted(1, 1, -1, -1));
        } else {
            p.setBrush(T::surfaceRaised);
            p.setPen(Qt::NoPen);
            p.drawEllipse(circle);
        }
        const qreal inset = (kCircle - kCircleIcon) / 2.0;
        tk::icon::paint(p, circle.adjusted(inset, inset, -inset, -inset), QStringLiteral("store"),
                        current_ ? T::gold : T::textMuted);
        const QFont font = T::font(TextStyle::bodyMedium);
        p.setFont(font);
        p.setPen(T::textColor(TextStyle::bodyMedium));
        const QRectF nameRect(0, kCircle + AppSpacing::sm, width(), height() - kCircle);
        p.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name_);
    }

private:
    QString name_;
    bool current_;
};

}  // namespace

const QString CompareScreen::kMissing = QStringLiteral("—");
const QString CompareScreen::kFullMessage = QStringLiteral("يمكن مقارنة ثلاث وحدات على الأكثر");

// ---------------------------------------------------------------- header band

// The units side by side on the surface colour, a line along the bottom edge,
// thin vertical lines between them.
class CompareScreen::HeaderBand : public QWidget {
public:
    explicit HeaderBand(QWidget* parent) : QWidget(parent) {
        auto* outer = new QHBoxLayout(this);
        outer->setContentsMargins(AppSpacing::lg, AppSpacing::md, AppSpacing::lg, AppSpacing::md);
        row_ = new QWidget(this);
        row_->setMaximumWidth(AppWidth::readable);
        layout_ = new QHBoxLayout(row_);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(AppSpacing::sm);
        outer->addWidget(row_);
    }

    QList<tk::Card*> units() const { return cards_; }

    template <class OnTap>
    void show(const QList<Listing>& units, int current, OnTap onTap) {
        // A tap on a unit rebuilds the band from inside that unit's clicked():
        // the old widgets go later, and the keyboard focus stays on its place.
        int focused = -1;
        for (int i = 0; i < cards_.size(); ++i)
            if (cards_[i]->hasFocus()) focused = i;
        while (QLayoutItem* item = layout_->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        cards_.clear();
        for (int i = 0; i < units.size(); ++i) {
            if (i > 0) {
                auto* line = new QWidget(row_);
                line->setFixedSize(1, kSeparatorHeight);
                line->setAutoFillBackground(true);
                QPalette palette = line->palette();
                palette.setColor(QPalette::Window, T::border);
                line->setPalette(palette);
                layout_->addWidget(line, 0, Qt::AlignVCenter);
            }
            auto* card = new tk::Card(unitCardStyle(), row_);
            card->setTappable(true);  // the button role first, then the name
            card->setAccessibleName(units[i].title);
            card->setAccessibleDescription(i == current ? QStringLiteral("الوحدة المختارة")
                                                        : QString());
            card->contentLayout()->addWidget(new UnitFace(units[i].title, i == current, card));
            connect(card, &tk::Card::clicked, this, [onTap, i] { onTap(i); });
            layout_->addWidget(card, 1);
            cards_ << card;
        }
        if (focused >= 0 && focused < cards_.size()) cards_[focused]->setFocus(Qt::TabFocusReason);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), T::surface);
        p.fillRect(0, height() - 1, width(), 1, T::border);
    }

private:
    QWidget* row_;
    QHBoxLayout* layout_;
    QList<tk::Card*> cards_;
};

// ---------------------------------------------------------------- table

// One row per attribute: the label cell on surfaceRaised, then one cell per
// unit of equal width; every cell of a row as tall as the tallest, so a long
// value wraps and its row grows. Labels hold the text (a screen reader reads
// them); fills, lines and the rounded outline are painted here.
class CompareScreen::Table : public QWidget {
public:
    explicit Table(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void show(const QList<Row>& rows) {
        for (const auto& row : cells_)
            for (QLabel* cell : row) delete cell;
        cells_.clear();
        for (const Row& row : rows) {
            QList<QLabel*> cells;
            auto* label = plainLabel(row.label, T::font(TextStyle::bodySmall, QFont::DemiBold),
                                     T::textColor(TextStyle::bodySmall), this);
            cells << label;
            for (const QString& value : row.values) {
                auto* cell = plainLabel(value, T::font(TextStyle::bodyMedium),
                                        T::textColor(TextStyle::bodyMedium), this);
                cell->setAccessibleName(row.label + QStringLiteral(": ") + value);
                cells << cell;
            }
            for (QLabel* cell : cells) {
                cell->setMargin(kCellPadding);
                cell->show();
            }
            cells_ << cells;
        }
        updateGeometry();
        place(width(), true);
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return const_cast<Table*>(this)->place(width, false);
    }
    QSize sizeHint() const override {
        const int w = AppWidth::readable / 2;
        return {w, heightForWidth(w)};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(frame, AppRadius::tile, AppRadius::tile);
        p.save();
        p.setClipPath(shape);
        for (const auto& row : cells_) p.fillRect(row.first()->geometry(), T::surfaceRaised);
        // Lines between rows, and between the cells of a row.
        for (int r = 0; r + 1 < cells_.size(); ++r)
            p.fillRect(QRect(0, cells_[r].first()->geometry().bottom() + 1, width(), 1), T::border);
        if (!cells_.isEmpty()) {
            const auto& first = cells_.first();
            for (int c = 1; c < first.size(); ++c) {
                const QRect cell = first[c]->geometry();
                const int x = layoutDirection() == Qt::RightToLeft ? cell.right() + 1 : cell.left();
                p.fillRect(QRect(x, 0, 1, height()), T::border);
            }
        }
        p.restore();
        p.setPen(QPen(T::border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }

private:
    static int textHeight(const QLabel* cell, int width) {
        const int inner = std::max(1, width - 2 * kCellPadding);
        const QRect bounds = QFontMetrics(cell->font())
                                 .boundingRect(QRect(0, 0, inner, 1 << 20),
                                               Qt::AlignCenter | Qt::TextWordWrap, cell->text());
        return bounds.height() + 2 * kCellPadding;
    }

    // Lays the cells out for `width` (when `apply`) and gives the height needed.
    int place(int width, bool apply) {
        const int inner = std::max(0, width - 2);  // inside the 1-pixel outline
        const tk::Mirror mirror(layoutDirection(), qreal(width));
        int y = 1;
        for (const auto& row : cells_) {
            const int values = int(row.size()) - 1;
            const int valueWidth = values > 0 ? (inner - kLabelCellWidth) / values : 0;
            int height = textHeight(row.first(), kLabelCellWidth);
            for (int c = 1; c < row.size(); ++c)
                height = std::max(height, textHeight(row[c], valueWidth));
            if (apply) {
                int x = 1;
                for (int c = 0; c < row.size(); ++c) {
                    // The last cell takes what the division left over.
                    const int w = c == 0                ? kLabelCellWidth
                                  : c == row.size() - 1 ? inner + 1 - x
                                                        : valueWidth;
                    row[c]->setGeometry(mirror(QRect(x, y, w, height)));
                    x += w;
                }
            }
            y += height;
        }
        return y + 1;
    }

    QList<QList<QLabel*>> cells_;
};

// ---------------------------------------------------------------- screen

QList<CompareScreen::Row> CompareScreen::rows(const QList<Listing>& units,
                                              const QList<Station>& stations) {
    auto ratingOf = [&](const Listing& unit) {
        for (const Station& station : stations)
            if (!unit.stationName.isEmpty() && station.name == unit.stationName)
                return station.rating > 0 ? fixedText(station.rating, 1) : kMissing;
        return kMissing;
    };
    QList<Row> out{{QStringLiteral("السعر"), {}},  {QStringLiteral("المساحة"), {}},
                   {QStringLiteral("النوع"), {}},  {QStringLiteral("الموقع"), {}},
                   {QStringLiteral("الحالة"), {}}, {QStringLiteral("التقييم"), {}},
                   {QStringLiteral("المرافق"), {}}};
    for (const Listing& unit : units) {
        out[0].values << priceText(unit);
        out[1].values << (unit.area ? fixedText(*unit.area, 0) + QStringLiteral(" م²") : kMissing);
        out[2].values << orMissing(unit.typeLabel());
        out[3].values << orMissing(unit.stationName);
        out[4].values << orMissing(unit.statusInfo().label);
        out[5].values << ratingOf(unit);
        out[6].values << (unit.features.isEmpty() ? kMissing
                                                  : unit.features.join(QStringLiteral("، ")));
    }
    return out;
}

CompareScreen::CompareScreen(QWidget* parent) : QWidget(parent) {
    tk::PageScaffold* page = addScreenPage(this, kTitle);
    add_ = new tk::Button(AppStyles::textButton(), kAdd);
    add_->setIconName(QStringLiteral("add"));
    add_->setAccessibleName(kAdd);
    connect(add_, &QAbstractButton::clicked, this, [this] { _openChooser(); });
    page->titleBar()->addTrailing(add_);
    states_ = makeStateStack();
    page->setBody(states_);

    auto* tablePage = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    header_ = new HeaderBand(tablePage);
    tableLayout->addWidget(header_);
    auto* area = new QScrollArea(tablePage);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* column = new QWidget;
    column->setMaximumWidth(AppWidth::readable + 2 * AppSpacing::lg);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(AppSpacing::lg, AppSpacing::lg, AppSpacing::lg,
                                     AppSpacing::lg);
    table_ = new Table(column);
    columnLayout->addWidget(table_);
    columnLayout->addStretch(1);
    area->setWidget(column);
    column->setAutoFillBackground(false);  // after setWidget(), which turns it on
    tableLayout->addWidget(area, 1);
    states_->setContent(tablePage);

    // Bottom bar: two buttons of equal width.
    auto* bottom = new tk::BottomBar(AppStyles::bottomBar());
    addUnit_ = new tk::Button(AppStyles::outlinedButton(), kAddUnit);
    addUnit_->setIconName(QStringLiteral("add"));
    addUnit_->setAccessibleName(kAddUnit);
    connect(addUnit_, &QAbstractButton::clicked, this, [this] { _openChooser(); });
    choose_ = new tk::Button(AppStyles::primaryButton(), kChoose);
    choose_->setIconName(QStringLiteral("check"));
    choose_->setAccessibleName(kChoose);
    connect(choose_, &QAbstractButton::clicked, this, [this] { _chooseCurrent(); });
    bottom->addWidget(addUnit_, 1);
    bottom->addWidget(choose_, 1);
    page->setBottomBar(bottom);

    connect(&compareUnitsProvider(), &CompareUnits::changed, this, [this] { _rebuild(); });
    stations_ = stationsProvider().watch(this, [this](const auto&) { _rebuild(); });
    feed_ = listingsProvider().watch(kAllUnits, this, [this](const auto&) { _onFeed(); });
    _onFeed();
    _rebuild();
}

QList<tk::Card*> CompareScreen::headerUnits() const {
    return header_->units();
}

void CompareScreen::_onFeed() {
    // The units the opener asked for, once the feed is there.
    const auto& feed = feed_.value().value();
    if (feed && !feed->failed) compareUnitsProvider().resolve(feed->value);
    _rebuild();
}

void CompareScreen::_rebuild() {
    const CompareUnits& compared = compareUnitsProvider();
    if (compared.isWaitingForFeed()) {
        view_ = View::loading;
        states_->showLoading();
        return;
    }
    const QList<Listing>& units = compared.units();
    const auto& stations = stations_.value().value();
    rows_ = rows(units, stations ? *stations : QList<Station>{});
    if (units.isEmpty()) {
        view_ = View::empty;
        states_->showEmpty(QStringLiteral("compare_arrows"), kEmpty, kEmptyAdvice);
        return;
    }
    header_->show(units, compared.currentIndex(),
                  [](int index) { compareUnitsProvider().setCurrentIndex(index); });
    // Tab reads the page in order: the title bar, the units, then the bottom bar.
    QWidget* previous = add_;
    for (tk::Card* unit : header_->units()) {
        setTabOrder(previous, unit);
        previous = unit;
    }
    setTabOrder(previous, addUnit_);
    table_->show(rows_);
    view_ = View::table;
    states_->showContent();
}

void CompareScreen::_openChooser() {
    if (compareUnitsProvider().isFull()) {
        tk::MessageBar::show(this, kFullMessage);
        return;
    }
    auto* chooser = new CompareChooser(this);
    chooser->open();
}

void CompareScreen::_chooseCurrent() {
    if (const Listing* unit = compareUnitsProvider().current())
        open(this, routes::property(unit->id));
}

void CompareScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        goBack(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zarvel::app
