/*
 * Builds a scrolling list of question cards in which at most one answer is open. The constructor
 * copies the fixed texts and fills three lists, cards, answers and arrows, in step, so one index
 * reaches the same question in each of them. A click passes that index to toggle(), which changes
 * only the open index and then calls _refresh() to bring the widgets in line with it. A new
 * per-card widget that depends on the open state belongs in _refresh(), not in toggle().
 */
#include "app/screens/faq_screen.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "app/routes/navigation.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/paragraph.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kArrowSize = 24;

// Drops the shared style's margins, so the gaps between cards come from the list layout's spacing
// and insets.
tk::CardStyle questionCard() {
    tk::CardStyle style = AppStyles::card();
    style.margins = {};
    style.padding = {AppSpacing::lg, AppSpacing::md, AppSpacing::lg, AppSpacing::md};
    return style;
}

}  // namespace

// Translations are looked up on each call, but the screen keeps the result from its construction.
// The order here sets the card indexes.
QList<FaqScreen::Question> FaqScreen::questions() {
    return {
        {QCoreApplication::translate("FaqScreen", "كيف يمكنني حجز زيارة؟"),
         QCoreApplication::translate(
             "FaqScreen",
             "يمكنك حجز زيارة من خلال تصفح المحطات والمتاجر، ثم اختيار \"حجز زيارة\" "
             "واختيار التاريخ والوقت المناسبين.")},
        {QCoreApplication::translate("FaqScreen", "هل الزيارة مجانية؟"),
         QCoreApplication::translate("FaqScreen",
                                     "نعم، حجز الزيارة مجاني تماماً ولا توجد أي رسوم إضافية.")},
        {QCoreApplication::translate("FaqScreen", "كيف يمكنني التواصل مع المالك؟"),
         QCoreApplication::translate(
             "FaqScreen",
             "بعد حجز الزيارة، سيتم توفير معلومات التواصل مع المالك أو مندوب المحطة.")},
        {QCoreApplication::translate("FaqScreen", "هل يمكنني إلغاء الحجز؟"),
         QCoreApplication::translate(
             "FaqScreen", "نعم، يمكنك إلغاء الحجز قبل 24 ساعة من الموعد المحدد دون أي رسوم.")},
        {QCoreApplication::translate("FaqScreen", "كيف أدفع الإيجار؟"),
         QCoreApplication::translate(
             "FaqScreen", "يمكنك الدفع عبر التحويل البنكي أو البطاقات الائتمانية من خلال المنصة.")},
        {QCoreApplication::translate("FaqScreen", "هل يوجد دعم فني؟"),
         QCoreApplication::translate(
             "FaqScreen",
             "نعم، يمكنك التواصل مع فريق الدعم عبر الهاتف أو الواتساب أو البريد "
             "الإلكتروني من صفحة المساعدة.")},
    };
}

FaqScreen::FaqScreen(QWidget* parent) : QWidget(parent), questions_(questions()) {
    setObjectName(QStringLiteral("FaqScreen"));
    page_ = addScreenPage(this, QCoreApplication::translate("FaqScreen", "الأسئلة الشائعة"));

    auto* list = page_->contentLayout();
    list->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                             AppSpacing::xxl);
    list->setSpacing(AppSpacing::listGap);
    for (int i = 0; i < questions_.size(); ++i) {
        auto* card = new tk::Card(questionCard());
        // Object names count from 1 while indexes count from 0: "question1" is index 0.
        card->setObjectName(QStringLiteral("question%1").arg(i + 1));
        card->setTappable(true);
        card->setAccessibleName(questions_[i].first);
        auto* row = new QHBoxLayout;
        row->setSpacing(AppSpacing::md);
        const QFont questionFont = T::font(TextStyle::bodyLarge, QFont::DemiBold);
        auto* question = new tk::Paragraph(questions_[i].first, questionFont, T::textPrimary, card);
        // The texts and the arrow let the mouse through, so a tap on them reaches the card and
        // raises its clicked().
        question->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(question, 1);
        auto* arrow = new tk::IconView(QStringLiteral("keyboard_arrow_down"), kArrowSize, T::gold,
                                       tk::IconVariant::filled, card);
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centred on the question's first line.
        auto* arrowColumn = new QVBoxLayout;
        // Half of what the line height exceeds the arrow by: a 30-pixel line gives 3. A line
        // shorter than 24 would give a negative margin, hence the floor of 0.
        arrowColumn->setContentsMargins(
            0, std::max(0, (QFontMetrics(questionFont).height() - kArrowSize) / 2), 0, 0);
        arrowColumn->addWidget(arrow);
        // Takes the extra height when the question wraps, keeping the arrow at the first line.
        arrowColumn->addStretch(1);
        row->addLayout(arrowColumn);
        card->contentLayout()->addLayout(row);
        auto* answer = new tk::Paragraph(questions_[i].second, T::font(TextStyle::bodySmall),
                                         T::textMuted, card);
        answer->setObjectName(QStringLiteral("answer"));
        answer->setLineHeight(AppLineHeight::body);
        answer->setAttribute(Qt::WA_TransparentForMouseEvents);
        card->contentLayout()->setSpacing(AppSpacing::sm);  // counts only while the answer shows
        card->contentLayout()->addWidget(answer);
        connect(card, &tk::Card::clicked, this, [this, i] { toggle(i); });
        list->addWidget(card);
        cards_.append(card);
        answers_.append(answer);
        arrows_.append(arrow);
    }
    list->addStretch(1);
    // Must come after the loop has filled the lists; with nothing open yet, it hides every answer.
    _refresh();
}

bool FaqScreen::isAnswerShown(int index) const {
    // isHidden() reads the answer's own flag. isVisible() would also be false while the screen
    // itself is not shown. An index out of range gives false.
    return index >= 0 && index < answers_.size() && !answers_[index]->isHidden();
}

void FaqScreen::toggle(int index) {
    if (index < 0 || index >= questions_.size()) return;
    // With 2 open, toggle(2) leaves none open, while toggle(4) replaces 2 with 4 and so closes it.
    open_ = open_ == index ? std::nullopt : std::optional<int>(index);
    _refresh();
}

void FaqScreen::_refresh() {
    for (int i = 0; i < cards_.size(); ++i) {
        // An empty optional equals no index, so every card is then closed.
        const bool open = open_ == i;
        answers_[i]->setVisible(open);
        arrows_[i]->setIcon(open ? QStringLiteral("keyboard_arrow_up")
                                 : QStringLiteral("keyboard_arrow_down"));
        cards_[i]->setAccessibleDescription(open ? questions_[i].second : QString());
    }
}

}  // namespace zarvel::app
