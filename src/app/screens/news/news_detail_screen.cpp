/*
 * Builds the whole article page once, in the constructor: a header that collapses, and under it a
 * centred column with the title, a row for date and category, and the text. The id is stored for
 * callers and does not influence what is shown. The scroll area refuses the focus, so
 * keyPressEvent does the scrolling for key presses that reach the screen.
 */
#include "app/screens/news/news_detail_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/screens/news/news_header.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/interaction/scroll_keys.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/collapsing_header_page.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/paragraph.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kMetaIcon = 16;
constexpr int kBottomSpace = 100;

// A small muted symbol and a text.
QWidget* metaItem(const QString& icon, const QString& text, QWidget* parent) {
    // Symbol and text share a widget of their own, so the wider spacing of the row around it
    // separates whole items and not a symbol from its text.
    auto* item = new QWidget(parent);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::xs);
    row->addWidget(new tk::IconView(icon, kMetaIcon, T::textMuted, tk::IconVariant::filled, item));
    row->addWidget(new CardText(text, T::font(TextStyle::bodySmall), T::textPrimary, item));
    return item;
}

}  // namespace

NewsDetailScreen::NewsDetailScreen(const QString& id, QWidget* parent) : QWidget(parent), id_(id) {
    setObjectName(QStringLiteral("NewsDetailScreen"));
    // A plain child widget paints no background by itself; without this, whatever lies behind the
    // screen would show through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    page_ = new tk::CollapsingHeaderPage(AppStyles::titleBar(), NewsHeader::kHeaderHeight, this);
    // NewsHeader scales its symbol with its own height, so a pull that stretches the header from
    // 240 to 300 enlarges the symbol from 96 to 96 * 300 / 240 = 120.
    page_->setZoomOnOverPull(true);
    showBackArrow(page_->titleBar(), this);
    page_->setHeader(new NewsHeader);

    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                            kBottomSpace);
    col->setSpacing(AppSpacing::md);
    auto* title = new tk::Paragraph(QCoreApplication::translate("NewsDetailScreen", "عنوان الخبر"),
                                    T::font(TextStyle::headlineSmall),
                                    T::textColor(TextStyle::headlineSmall), body);
    title->setObjectName(QStringLiteral("title"));
    // The article's title is the screen's: where a navigation puts the focus.
    tk::accessible::setHeading(title, title->text());
    // The heading role and the screen title are set separately: the first describes the paragraph,
    // the second marks it for the whole screen.
    tk::accessible::setScreenTitle(title);
    col->addWidget(title);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(AppSpacing::lg);
    meta->addWidget(metaItem(QStringLiteral("calendar_today"),
                             QCoreApplication::translate("NewsDetailScreen", "15 يونيو 2026"),
                             body));
    meta->addWidget(metaItem(QStringLiteral("category"),
                             QCoreApplication::translate("NewsDetailScreen", "أخبار المحطات"),
                             body));
    // Takes the spare width, so both items stay together at the row's start, which is the right
    // edge in a right-to-left layout.
    meta->addStretch(1);
    col->addLayout(meta);
    auto* text = new tk::Paragraph(
        QCoreApplication::translate(
            "NewsDetailScreen",
            "نص المقال كاملاً هنا. هذا النص مؤقت لحين ربط التطبيق بـ API الحقيقي. سيكون "
            "المحتوى الحقيقي قادماً من الخادم."),
        T::font(TextStyle::bodyLarge), T::textMuted, body);
    text->setObjectName(QStringLiteral("article"));
    text->setLineHeight(AppLineHeight::article);
    col->addWidget(text);
    // Absorbs leftover height when the article is shorter than the space it gets, which keeps the
    // paragraphs from being spread apart.
    col->addStretch(1);
    // The page and the centred body are given the same column width; change the two together.
    page_->setColumnWidth(AppWidth::column);
    page_->contentLayout()->addWidget(tk::centredColumn(body, AppWidth::column));
    // Uses the same context and source string as the title above, so a single translation serves
    // both.
    page_->scrollArea()->setAccessibleName(
        QCoreApplication::translate("NewsDetailScreen", "عنوان الخبر"));
    // Scrolled by keys from whichever control has the focus (keyPressEvent).
    page_->scrollArea()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(page_);
}

// Qt hands a key press that the focused child ignores to its parent, which is how keys pressed on
// a control inside the page arrive here. A key that scrolled is accepted and stops; other keys go
// to the base class, which normally ignores them so that they travel on to the parent.
void NewsDetailScreen::keyPressEvent(QKeyEvent* event) {
    if (tk::scrollByKey(page_->scrollArea(), event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zarvel::app
