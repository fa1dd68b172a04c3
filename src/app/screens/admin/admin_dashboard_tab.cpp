/*
 * Builds the whole page in one pass from the constructor: a scaffold with the bell in its title
 * bar and a scrolling column as its body. The `_build` methods return widgets without a parent,
 * which the layout of their caller then adopts. Figures come from a local list turned into cards,
 * while the activity rows get their texts as arguments. Both kinds of card draw their symbol
 * through consoleMark and carry one accessible name made of their two texts. Only the bell's
 * pointer is kept afterwards.
 */
#include "app/screens/admin/admin_dashboard_tab.h"
#include "app/theme/app_metrics.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/admin/console_parts.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/tinted_icon.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/reading_order.h"

namespace zarvel::app {
namespace {

// Sizes of the pieces drawn on the cards.
constexpr int kFigureIcon = 36;
constexpr int kActivityIcon = 40;
// The console's marks: corners and symbol in proportion to the square.
constexpr qreal kMarkRadiusPart = 0.25;
constexpr qreal kMarkIconPart = 0.55;

// The corner radius is worked out here in pixels, 36 * 0.25 = 9 for a figure and 40 * 0.25 = 10
// for an activity tile, while the symbol's part is handed on as a fraction. The result has no
// parent, so the caller must put it in a layout.
TintedIcon* consoleMark(const QString& icon, const QColor& color, int size) {
    return new TintedIcon(icon, color, size, {size * kMarkRadiusPart, kMarkIconPart});
}
constexpr int kChevron = 20;

// `icon` is a bare pointer that is never copied or freed, so it must point to a string literal;
// figureCard reads it as Latin-1.
struct Figure {
    QString caption;
    QString value;
    const char* icon;
    QColor color;
};

// A new list on every call, so the captions are translated when the cards are built. The order
// here is the order in which the cards enter the grid.
QList<Figure> figures() {
    return {
        {QCoreApplication::translate("AdminDashboardTab", "إجمالي الإيرادات"),
         tk::text::readingOrder(
             {QStringLiteral("2.5M"), QCoreApplication::translate("AdminDashboardTab", "ج.م")}),
         "payments", AppTheme::success},
        {QCoreApplication::translate("AdminDashboardTab", "المتاجر النشطة"), QStringLiteral("48"),
         "store", AppTheme::gold},
        {QCoreApplication::translate("AdminDashboardTab", "الحجوزات الشهر"), QStringLiteral("156"),
         "calendar_month", AppTheme::dashboardBlue},
        {QCoreApplication::translate("AdminDashboardTab", "الزوار اليوم"), QStringLiteral("234"),
         "people", AppTheme::dashboardViolet},
    };
}

QWidget* figureCard(const Figure& figure) {
    tk::Card* card = glassCard();
    // One name for the card, so caption and value are announced together, as in "caption: 48". The
    // direction marks are taken out of this copy only; the labels below show the texts as given.
    card->setAccessibleName(
        tk::text::withoutDirectionMarks(figure.caption + QStringLiteral(": ") + figure.value));
    auto* col = card->contentLayout();
    // Added to the margins the card already has, side by side, rather than replacing them: those
    // existing margins make the gaps between neighbouring cards.
    col->setContentsMargins(col->contentsMargins() + QMargins(AppSpacing::lg, AppSpacing::md,
                                                              AppSpacing::lg, AppSpacing::md));
    col->addWidget(consoleMark(QString::fromLatin1(figure.icon), figure.color, kFigureIcon));
    // Takes the free height of the cell, which holds the mark at the top and the two texts at the
    // bottom.
    col->addStretch(1);
    col->addWidget(textLabel(figure.caption, AppTheme::font(TextStyle::bodySmall),
                             AppTheme::textColor(TextStyle::bodySmall)));
    col->addWidget(textLabel(figure.value, AppTheme::font(TextStyle::titleLarge, QFont::Bold),
                             AppTheme::textPrimary));
    return card;
}

}  // namespace

AdminDashboardTab::AdminDashboardTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdminDashboardTab"));
    tk::PageScaffold* page =
        consolePage(this, QCoreApplication::translate("AdminDashboardTab", "لوحة التحكم"));
    bell_ = new tk::IconButton(AppStyles::iconButton(), QStringLiteral("notifications_none"),
                               QCoreApplication::translate("AdminDashboardTab", "الإشعارات"));
    page->titleBar()->addTrailing(bell_);

    // Filled in by scrollingColumn through the pointer passed to it, so the body has to be made
    // before the first block is added.
    QVBoxLayout* column = nullptr;
    page->setBody(
        scrollingColumn(QCoreApplication::translate("AdminDashboardTab", "لوحة التحكم"), &column));
    column->addWidget(_buildWelcomeHeader());
    column->addSpacing(AppSpacing::lg);
    column->addWidget(_buildStatsGrid());
    column->addSpacing(AppSpacing::lg);
    column->addWidget(_buildRecentActivity());
    // Collects the spare height below the last block; without it a tall window would spread the
    // blocks apart.
    column->addStretch(1);
}

QWidget* AdminDashboardTab::_buildWelcomeHeader() {
    auto* header = new QWidget;
    auto* col = new QVBoxLayout(header);
    // The header has no card around it, so it borrows the glass panel's left margin on both sides
    // to line its texts up with the edges of the cards below.
    const int inset = AppStyles::glassPanel().margins.left();
    col->setContentsMargins(inset, AppSpacing::sm, inset, 0);
    col->setSpacing(AppSpacing::xs);
    col->addWidget(textLabel(QCoreApplication::translate("AdminDashboardTab", "مرحباً، المدير"),
                             AppTheme::font(TextStyle::headlineSmall),
                             AppTheme::textColor(TextStyle::headlineSmall)));
    col->addWidget(
        textLabel(QCoreApplication::translate("AdminDashboardTab", "نظرة عامة على أداء المحطة"),
                  AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted));
    return header;
}

QWidget* AdminDashboardTab::_buildStatsGrid() {
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("figures"));
    // Cells hold glass cards whose margins make the gaps between them.
    auto* cells = new tk::FixedGrid(2, kFigureRatio, 0, grid);
    // Clears the margins a layout takes from the style by default, which would narrow the cells
    // and shift them against the other blocks.
    cells->setContentsMargins(0, 0, 0, 0);
    // The column's inset leaves the glass cards' own margins at the page inset.
    cells->setDesignWidth(
        AppWidth::drawnGrid(AppSpacing::pageInset - AppStyles::glassPanel().margins.left()));
    for (const Figure& figure : figures()) cells->addWidget(figureCard(figure));
    return grid;
}

QWidget* AdminDashboardTab::_buildRecentActivity() {
    auto* block = new QWidget;
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* heading = textLabel(QCoreApplication::translate("AdminDashboardTab", "النشاط الأخير"),
                              AppTheme::font(TextStyle::titleLarge),
                              AppTheme::textColor(TextStyle::titleLarge));
    const int inset = AppStyles::glassPanel().margins.left();
    heading->setContentsMargins(inset, 0, inset, AppSpacing::xs);
    col->addWidget(heading);
    // The number is passed as a part of its own, apart from the Arabic words, so that readingOrder
    // can place it in the right-to-left line.
    col->addWidget(_buildActivityTile(
        tk::text::readingOrder({QCoreApplication::translate("AdminDashboardTab", "حجز جديد - متجر"),
                                QStringLiteral("#12")}),
        QCoreApplication::translate("AdminDashboardTab", "منذ 5 دقائق"),
        QStringLiteral("calendar_month"), AppTheme::success));
    col->addWidget(_buildActivityTile(
        QCoreApplication::translate("AdminDashboardTab", "دفعة مستلمة - 50,000 ج.م"),
        QCoreApplication::translate("AdminDashboardTab", "منذ 15 دقيقة"),
        QStringLiteral("payments"), AppTheme::gold));
    col->addWidget(_buildActivityTile(
        QCoreApplication::translate("AdminDashboardTab", "طلب صيانة - الموقع B3"),
        QCoreApplication::translate("AdminDashboardTab", "منذ ساعة"), QStringLiteral("build"),
        AppTheme::warning));
    return block;
}

// Lays out the mark, the two texts one above the other, and a chevron in one row. `time` is
// ready-made text shown as given, not a moment from which an age is worked out.
QWidget* AdminDashboardTab::_buildActivityTile(const QString& text, const QString& time,
                                               const QString& icon, const QColor& color) {
    tk::Card* card = glassCard();
    card->setAccessibleName(tk::text::withoutDirectionMarks(
        text + QCoreApplication::translate("AdminDashboardTab", "، ") + time));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(AppSpacing::lg, AppSpacing::md, AppSpacing::lg, AppSpacing::md);
    row->setSpacing(AppSpacing::md);
    row->addWidget(consoleMark(icon, color, kActivityIcon));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(textLabel(text, AppTheme::font(TextStyle::bodyMedium), AppTheme::textPrimary));
    texts->addWidget(textLabel(time, AppTheme::font(TextStyle::bodySmall),
                               AppTheme::textColor(TextStyle::bodySmall)));
    // The stretch of 1 gives the texts all spare width, which keeps the chevron at the far edge
    // whatever the length of the text.
    row->addLayout(texts, 1);
    // The chevron's name is picked for the card's layout direction while the tile is being built.
    row->addWidget(new tk::IconView(
        tk::Mirror(card).pick(QStringLiteral("chevron_right"), QStringLiteral("chevron_left")),
        kChevron, AppTheme::textMuted));
    // The row was made without a parent; adding it here is what makes the card the parent of the
    // mark, the labels and the chevron.
    card->contentLayout()->addLayout(row);
    return card;
}

}  // namespace zarvel::app
