/*
 * Fills a scaffolded page with kItemCount sample cards, all built in the constructor with nothing
 * loaded from outside. _newsCard makes one card from its number, and that number ties together the
 * object name, the title and the route opened by a click. The whole card is the click target, so
 * the picture band and the summary inside it let the mouse through.
 */
#include "app/screens/news/news_list_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/news/news_band.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/paragraph.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kDateIcon = 14;
constexpr int kChevron = 20;

const tk::TranslatedText kDate{"NewsListScreen",
                               QT_TRANSLATE_NOOP("NewsListScreen", "15 يونيو 2026")};

// Margins and padding are cleared so the picture band can reach the card's outline; the text below
// gets its own margins in _newsCard. The radius has to stay AppRadius::card, because NewsBand
// rounds its top corners from that same value less 1.
tk::CardStyle newsCard() {
    tk::CardStyle style = AppStyles::card();
    style.radius = AppRadius::card;
    style.margins = {};
    style.padding = {};
    return style;
}

}  // namespace

NewsListScreen::NewsListScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NewsListScreen"));
    page_ = addScreenPage(this, QCoreApplication::translate("NewsListScreen", "الأخبار"));

    auto* list = page_->contentLayout();
    list->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                             AppSpacing::xxl);
    list->setSpacing(AppSpacing::lg);
    // Counting starts at 1, as the number is visible in the title: the cards run from "news1" to
    // "news6", and cards_ holds card n at index n - 1.
    for (int n = 1; n <= kItemCount; ++n) {
        cards_.append(_newsCard(n));
        list->addWidget(cards_.last());
    }
    // Takes any height left over, so the cards are not stretched to fill a tall window.
    list->addStretch(1);
}

// Returns a card that has no parent yet. The caller must add it to a layout, which gives it its
// parent and with it an owner.
tk::Card* NewsListScreen::_newsCard(int number) {
    auto* card = new tk::Card(newsCard());
    card->setObjectName(QStringLiteral("news%1").arg(number));
    card->setTappable(true);
    // The number is inserted after translating, so one translated string with %1 serves every
    // card.
    const QString title =
        QCoreApplication::translate("NewsListScreen", "عنوان الخبر %1").arg(number);
    card->setAccessibleName(title);
    // Added straight to the card's layout, outside the text column with its margins, so the band
    // spans the full width.
    card->contentLayout()->addWidget(new NewsBand(card));

    auto* text = new QVBoxLayout;
    text->setContentsMargins(AppSpacing::md, AppSpacing::md, AppSpacing::md, AppSpacing::md);
    text->setSpacing(AppSpacing::xs);
    auto* heading = new CardText(title, T::font(TextStyle::titleMedium),
                                 T::textColor(TextStyle::titleMedium), card);
    heading->setObjectName(QStringLiteral("title"));
    text->addWidget(heading);
    auto* summary = new tk::Paragraph(
        QCoreApplication::translate("NewsListScreen", "نص مختصر للخبر يصف المحتوى بشكل عام..."),
        T::font(TextStyle::bodySmall), T::textColor(TextStyle::bodySmall), card);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setMaxLines(2);
    // Presses on the summary belong to the card, whose click opens the article.
    summary->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->addWidget(summary);

    auto* row = new QHBoxLayout;
    row->setSpacing(AppSpacing::xs);
    auto* calendar = new tk::IconView(QStringLiteral("calendar_today"), kDateIcon, T::textMuted,
                                      tk::IconVariant::filled, card);
    row->addWidget(calendar);
    row->addWidget(new CardText(kDate, T::font(TextStyle::labelSmall),
                                T::textColor(TextStyle::labelSmall), card));
    row->addStretch(1);
    // Points towards the end edge.
    const QString chevron =
        tk::Mirror(this).pick(QStringLiteral("chevron_right"), QStringLiteral("chevron_left"));
    // The direction is asked of the screen, since the card has no parent yet to take one from. The
    // symbol is picked once, while the card is being built.
    row->addWidget(
        new tk::IconView(chevron, kChevron, T::textMuted, tk::IconVariant::filled, card));
    text->addLayout(row);
    card->contentLayout()->addLayout(text);

    // The number is captured by value because the parameter is gone by the time of a click; card 3
    // opens the article route for "3".
    connect(card, &tk::Card::clicked, this,
            [this, number] { open(this, routes::newsArticle(QString::number(number))); });
    return card;
}

}  // namespace zarvel::app
