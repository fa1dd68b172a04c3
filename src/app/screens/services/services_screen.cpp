/*
 * Fills a titled page with a column of service cards and a closing panel. The constructor does
 * this once: it turns each record from services() into a card with _serviceCard, appends the panel
 * from _footerCta, then adds entries_ to the page's layout in that order. Texts are translated
 * while the widgets are built and are not looked up again here, so a later change of language does
 * not reach them. The one action wired here is the panel's button, which leads to the home route.
 */
#include "app/screens/services/services_screen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/services/cta_panel.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/tinted_icon.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/paragraph.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kServiceIcon = 52;  // a service's symbol square

// The call-to-action's button: the primary look with a bold label.
const tk::ButtonStyle& ctaButton() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls. Building it here and not as a global keeps the font from being made before the
    // application object exists.
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = AppStyles::primaryButton();
        s.font.setWeight(QFont::Bold);
        return s;
    }();
    return style;
}

tk::CardStyle serviceCard() {
    tk::CardStyle style = AppStyles::card();
    style.radius = AppRadius::rowCard;
    // Drops the margins that come with the shared card style; the gap between cards then comes
    // from the list's spacing, set in the constructor.
    style.margins = {};
    style.padding = {AppSpacing::lg, AppSpacing::lg, AppSpacing::lg, AppSpacing::lg};
    return style;
}

}  // namespace

// Makes a new list on each call, translated with the translators installed at that moment. The
// order here is the order on screen. The first field is a symbol name for the icon painter, not
// text for the reader, so it is not translated.
QList<ServicesScreen::Service> ServicesScreen::services() {
    return {
        {QStringLiteral("storefront"),
         QCoreApplication::translate("ServicesScreen", "تأجير الوحدات التجارية"),
         QCoreApplication::translate(
             "ServicesScreen",
             "محلات ومطاعم وكافيهات وصيدليات داخل شبكة محطاتنا بأسعار تنافسية ومواقع "
             "استراتيجية")},
        {QStringLiteral("local_gas_station"),
         QCoreApplication::translate("ServicesScreen", "إدارة وتشغيل المحطات"),
         QCoreApplication::translate(
             "ServicesScreen",
             "إدارة متكاملة لمحطات الوقود: تشغيل، صيانة، مراقبة جودة، وتقارير أداء دورية")},
        {QStringLiteral("event_available"),
         QCoreApplication::translate("ServicesScreen", "حجز المعاينات"),
         QCoreApplication::translate(
             "ServicesScreen",
             "احجز زيارة لمعاينة أي وحدة أونلاين في دقائق، ونتابع معك حتى إتمام "
             "التعاقد")},
        {QStringLiteral("handshake"),
         QCoreApplication::translate("ServicesScreen", "شراكات واستثمارات"),
         QCoreApplication::translate(
             "ServicesScreen",
             "فرص استثمارية وشراكات مع كبار العلامات التجارية في قطاع المحطات والخدمات")},
        {QStringLiteral("campaign"),
         QCoreApplication::translate("ServicesScreen", "مساحات إعلانية"),
         QCoreApplication::translate(
             "ServicesScreen",
             "أعلن لعلامتك التجارية داخل أكبر شبكة محطات ووصول لآلاف العملاء يومياً")},
        {QStringLiteral("support_agent"),
         QCoreApplication::translate("ServicesScreen", "الدعم والمتابعة"),
         QCoreApplication::translate(
             "ServicesScreen", "فريق دعم متخصص جاهز لمساعدتك في أي استفسار طوال أيام الأسبوع")},
    };
}

ServicesScreen::ServicesScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ServicesScreen"));
    page_ = addScreenPage(this, QCoreApplication::translate("ServicesScreen", "خدمات الشركة"));

    auto* list = page_->contentLayout();
    list->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                             AppSpacing::xxl);
    list->setSpacing(AppSpacing::listGap);
    // entries_ keeps the display order that entries() hands out: cards first, the panel last. The
    // builders return widgets without a parent, and addWidget gives them one, so an entry that is
    // left out of the layout would have no owner.
    for (const Service& service : services()) entries_.append(_serviceCard(service));
    entries_.append(_footerCta());
    for (QWidget* entry : entries_) list->addWidget(entry);
    // Takes up the spare height on a tall window, so the cards stay together at the top and are
    // not spread out.
    list->addStretch(1);
}

// Places the symbol beside a column of title and description. The object names are the same on
// every card, so a lookup by name has to start from one card, not from the screen.
QWidget* ServicesScreen::_serviceCard(const Service& service) {
    auto* card = new tk::Card(serviceCard());
    card->setObjectName(QStringLiteral("serviceCard"));
    card->setAccessibleName(service.title);
    auto* row = new QHBoxLayout;
    row->setSpacing(AppSpacing::md);
    // Top alignment keeps the symbol level with the title when the description wraps over several
    // lines. The divisor is written 2.0 because 1 / 2 is integer division and would pass 0, not
    // 0.5.
    row->addWidget(new TintedIcon(service.icon, AppTheme::gold, kServiceIcon,
                                  {AppRadius::tile, 1 / 2.0, tk::IconVariant::filled}, card),
                   0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(AppSpacing::xs);
    auto* title = new tk::Paragraph(service.title, T::font(TextStyle::rowTitle, QFont::Bold),
                                    T::textPrimary, card);
    title->setObjectName(QStringLiteral("title"));
    text->addWidget(title);
    auto* description =
        new tk::Paragraph(service.description, T::font(TextStyle::cardText), T::textMuted, card);
    description->setObjectName(QStringLiteral("description"));
    description->setLineHeight(AppLineHeight::dense);
    text->addWidget(description);
    // The text column takes all the width left beside the symbol, which has stretch 0.
    row->addLayout(text, 1);
    card->contentLayout()->addLayout(row);
    return card;
}

// Also sets browse_, so browseButton() returns null until this has run. CtaPanel paints only the
// background; the layout installed on it places the texts and the button over that.
QWidget* ServicesScreen::_footerCta() {
    auto* panel = new CtaPanel;
    panel->setObjectName(QStringLiteral("footerCta"));
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(AppSpacing::xl, AppSpacing::xl, AppSpacing::xl, AppSpacing::xl);
    col->setSpacing(AppSpacing::xs);
    col->addWidget(
        new tk::Paragraph(QCoreApplication::translate("ServicesScreen", "مهتم بأي من خدماتنا؟"),
                          T::font(TextStyle::bodyLarge, QFont::Bold), T::textPrimary, panel));
    col->addWidget(new tk::Paragraph(
        QCoreApplication::translate("ServicesScreen", "تصفح الوحدات المتاحة أو تواصل معنا مباشرة"),
        T::font(TextStyle::cardText), T::textMuted, panel));
    // Extra room on top of the column's small spacing, to set the button apart from the two lines
    // of text.
    col->addSpacing(AppSpacing::md);
    browse_ = new tk::Button(ctaButton(),
                             QCoreApplication::translate("ServicesScreen", "تصفح الوحدات"), panel);
    browse_->setObjectName(QStringLiteral("browseUnits"));
    browse_->setIconName(QStringLiteral("storefront"));
    browse_->setAccessibleName(QCoreApplication::translate("ServicesScreen", "تصفح الوحدات"));
    // Going (not opening on top) replaces this screen: back does not return here.
    connect(browse_, &QAbstractButton::clicked, this, [this] { goTo(this, routes::home()); });
    col->addWidget(browse_);
    return panel;
}

}  // namespace zarvel::app
