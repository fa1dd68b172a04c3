/*
 * Shows a notice page with a countdown, a feature list and contact links over a gradient, plus two
 * floating buttons placed by hand. The constructor builds everything, but the ticker and the pulse
 * animation wait for the first show event. Each tick takes a second off remaining_, and _redraw
 * splits what is left into the four figure labels that _countdown collected. The animation writes
 * pulse_, which the emblem reads through a pointer whenever it paints. Chips and floating buttons
 * share the same link builders, which read the configuration at the click and pass the result to
 * _launchUrl.
 */
#include "app/screens/maintenance/maintenance_screen.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <chrono>
#include <cmath>

#include "app/config/config.h"
#include "app/screens/maintenance/emblem.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_motion.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/card_text.h"
#include "toolkit/core/motion.h"
#include "toolkit/core/ticker.h"
#include "toolkit/platform/url_launcher.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/scroll_column.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/paragraph.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

constexpr int kUnit = 64;  // a countdown unit's card
constexpr int kFeatureIcon = 24;
constexpr int kChipIcon = 18;
// With the emblem's base diameter of 120, the pulse runs from 114 to 126 pixels. The widget itself
// has a fixed size, so the layout around it doesn't move; a larger peak has to fit that fixed room
// together with the glow.
constexpr qreal kPulseFrom = 0.95;
constexpr qreal kPulseTo = 1.05;
// Under the footer, so the floating buttons never cover it.
constexpr int kFloatingClearance = 140;

// Works on its own copy of the shared glass style, so changing the padding here leaves other users
// of that style alone.
tk::CardStyle glassTile(const QMargins& padding) {
    tk::CardStyle style = AppStyles::glassCard();
    style.padding = padding;
    return style;
}

tk::CardStyle contactChip() {
    tk::CardStyle style =
        glassTile({AppSpacing::md, AppSpacing::sm, AppSpacing::md, AppSpacing::sm});
    return style;
}

// The small floating button: the chat icon in the success colour.
const tk::IconButtonStyle& chatButtonStyle() {
    // Built on the first call and kept, so the returned reference stays valid for every later
    // caller. The colour is read at that time only.
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s = AppStyles::smallFloatingButton();
        s.icon = T::success;
        return s;
    }();
    return style;
}

// Centres a widget of natural width between two stretches. The widget is moved into the new row,
// and the row itself has no parent until the caller adds it to a layout.
QWidget* centred(QWidget* widget) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    widget->setParent(row);
    layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

}  // namespace

QString MaintenanceScreen::_formatDigits(long long value) {
    // Pads to at least two digits but never cuts: 7 becomes \"07\" and 120 stays \"120\", so a day
    // count above 99 is shown in full.
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

void MaintenanceScreen::_launchUrl(const QString& link) {
    // Strict parsing turns malformed text into an invalid URL instead of repairing it. Together
    // with the scheme test, this drops a configured link that is empty or has no scheme without
    // any message.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return;
    // The launcher answers false when nothing can open the link: then nothing happens.
    tk::platform::UrlLauncher::instance().open(url);
}

QString MaintenanceScreen::phoneLink() {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // simplified() turns each run of whitespace, tabs and line breaks included, into one space,
    // and those spaces are then removed. \"+00 12 345\" gives \"tel:+0012345\"; other punctuation
    // stays.
    url.setPath(Config::current().supportPhone.simplified().remove(QLatin1Char(' ')));
    return url.toString(QUrl::FullyEncoded);
}

QString MaintenanceScreen::whatsappLink() {
    const QString setting = Config::current().supportWhatsapp.trimmed();
    // The setting may be a complete link or a phone number. Text that starts with lower-case
    // \"http\" is returned as it is, apart from the trimming; anything else is treated as a
    // number.
    if (setting.startsWith(QLatin1String("http"))) return setting;
    QString digits;
    // Keeps digits only, so the plus sign, spaces and dashes go: \"+00 12-34\" becomes \"001234\".
    for (const QChar c : setting)
        if (c.isDigit()) digits += c;
    return QStringLiteral("https://wa.me/") + digits;
}

QString MaintenanceScreen::emailLink() {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(Config::current().supportEmail.trimmed());
    // The path is set from plain text, and the full encoding escapes what a URL can't hold, so the
    // string passes the strict parsing in _launchUrl.
    return url.toString(QUrl::FullyEncoded);
}

// The order of the col->add calls is the order on the page. Nothing moves yet: the ticker and the
// animation are only created and connected here, and showEvent starts them.
MaintenanceScreen::MaintenanceScreen(QWidget* parent)
    : QWidget(parent),
      ticker_(new tk::Ticker(std::chrono::seconds(1), this)),
      pulseAnimation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("MaintenanceScreen"));
    connect(ticker_, &tk::Ticker::tick, this, &MaintenanceScreen::_tick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    page_ = new tk::PageScaffold(AppStyles::titleBar(), QString(), this);
    page_->setTitleBarVisible(false);  // the page is one column over the gradient
    page_->setColumnWidth(AppWidth::column);
    page_->scrollBody()->scrollArea()->setAccessibleName(
        QCoreApplication::translate("MaintenanceScreen", "قريباً"));
    layout->addWidget(page_);

    auto* col = page_->contentLayout();
    // Room under the footer for the floating buttons.
    col->setContentsMargins(AppSpacing::xxl, AppSpacing::xxxl + AppSpacing::sm, AppSpacing::xxl,
                            kFloatingClearance);
    col->setSpacing(0);
    // The emblem keeps the address of pulse_ and reads it at each paint, so pulse_ must remain a
    // member of this screen and can't become a local or a temporary. The null parent is replaced
    // by centred().
    emblem_ = new Emblem(&pulse_, nullptr);
    emblem_->setObjectName(QStringLiteral("emblem"));
    col->addWidget(centred(emblem_));
    col->addSpacing(AppSpacing::md);
    auto* soon = new tk::Paragraph(QCoreApplication::translate("MaintenanceScreen", "قريباً"),
                                   T::font(TextStyle::displaySmall, QFont::Bold), T::textPrimary);
    soon->setHorizontalAlignment(Qt::AlignHCenter);
    // The notice's title is the screen's (its title bar is hidden).
    tk::accessible::setHeading(soon, soon->text());
    // With the title bar hidden, assistive technology gets the name of the screen from this
    // paragraph.
    tk::accessible::setScreenTitle(soon);
    col->addWidget(soon);
    auto* brand =
        new tk::Paragraph(QStringLiteral("Zarvel"), T::font(TextStyle::brandSmall), T::gold);
    brand->setHorizontalAlignment(Qt::AlignHCenter);
    col->addWidget(brand);
    col->addSpacing(AppSpacing::md);
    auto* promise = new tk::Paragraph(
        QCoreApplication::translate("MaintenanceScreen",
                                    "نعمل بجد لنقدم لك أفضل تجربة لحجز وشراء محطات الوقود"),
        T::font(TextStyle::bodyLarge), T::textMuted);
    promise->setHorizontalAlignment(Qt::AlignHCenter);
    promise->setLineHeight(AppLineHeight::body);
    col->addWidget(promise);
    col->addSpacing(AppSpacing::xxxl);
    col->addWidget(_countdown());
    col->addSpacing(AppSpacing::xxxl);
    col->addWidget(_features());
    col->addSpacing(AppSpacing::xxxl);
    auto* heading =
        new tk::Paragraph(QCoreApplication::translate("MaintenanceScreen", "تواصل معنا"),
                          T::font(TextStyle::titleLarge), T::textColor(TextStyle::titleLarge));
    heading->setHorizontalAlignment(Qt::AlignHCenter);
    tk::accessible::setHeading(heading, heading->text());
    col->addWidget(heading);
    col->addSpacing(AppSpacing::md);
    col->addWidget(_contacts());
    col->addSpacing(AppSpacing::xxxl);
    auto* footer = new tk::Paragraph(
        QCoreApplication::translate("MaintenanceScreen", "© 2026 زارفل. جميع الحقوق محفوظة"),
        T::font(TextStyle::bodySmall), T::textColor(TextStyle::bodySmall));
    footer->setObjectName(QStringLiteral("footer"));
    footer->setHorizontalAlignment(Qt::AlignHCenter);
    col->addWidget(footer);
    col->addStretch(1);

    // Floating at the bottom end corner: the small chat button over the e-mail button.
    auto* chat =
        new tk::IconButton(chatButtonStyle(), QStringLiteral("chat"),
                           QCoreApplication::translate("MaintenanceScreen", "واتساب"), this);
    chat->setObjectName(QStringLiteral("chatButton"));
    // Both links are built inside the handler, so a click uses the configuration current at that
    // moment, not the one from construction. The handlers capture nothing, since the functions
    // they call are static.
    connect(chat, &QAbstractButton::clicked, this, [] { _launchUrl(whatsappLink()); });
    // The floating buttons are children of the screen and belong to no layout.
    // _placeFloatingButtons needs both pointers to position them on show and on resize.
    chatButton_ = chat;
    auto* mail = new tk::IconButton(
        AppStyles::floatingButton(), QStringLiteral("email"),
        QCoreApplication::translate("MaintenanceScreen", "البريد الإلكتروني"), this);
    mail->setObjectName(QStringLiteral("mailButton"));
    connect(mail, &QAbstractButton::clicked, this, [] { _launchUrl(emailLink()); });
    mailButton_ = mail;

    // One loop of the animation is the way there and back; each way has the curve.
    pulseAnimation_->setStartValue(0.0);
    pulseAnimation_->setEndValue(1.0);
    // Repeats without end.
    pulseAnimation_->setLoopCount(-1);
    connect(pulseAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        // Folds the progress into a triangle: t of 0, 0.25, 0.5, 0.75 and 1 gives 0, 0.5, 1, 0.5
        // and 0. Both ends of a loop are equal, so the repeat shows no jump.
        const qreal way = 1 - std::abs(2 * t - 1);
        // With a curve running from 0 to 1, the scale is 0.95 at either end of the loop and 1.05
        // in its middle.
        pulse_ =
            kPulseFrom + (kPulseTo - kPulseFrom) * AppMotion::pulse.curve.valueForProgress(way);
        emblem_->update();
    });
    // The figure labels were created empty; this fills them, so the countdown is readable before
    // the first tick.
    _redraw();
}

// Appends its labels to figureTexts_ in the order days, hours, minutes, seconds, which has to
// match the array in _redraw. It may run only once per screen: _redraw loops over all the labels
// but has just four values.
QWidget* MaintenanceScreen::_countdown() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("countdown"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::sm);
    layout->addStretch(1);
    const QStringList captions{QCoreApplication::translate("MaintenanceScreen", "يوم"),
                               QCoreApplication::translate("MaintenanceScreen", "ساعة"),
                               QCoreApplication::translate("MaintenanceScreen", "دقيقة"),
                               QCoreApplication::translate("MaintenanceScreen", "ثانية")};
    for (int i = 0; i < captions.size(); ++i) {
        // Puts a colon before every unit but the first, which makes three colons for four units.
        if (i > 0) {
            // Level with the figures: as high as a unit's card, text centred.
            auto* colon = new CardText(QStringLiteral(":"), T::font(TextStyle::headlineSmall),
                                       T::textMuted, row);
            colon->setHorizontalAlignment(Qt::AlignHCenter);
            colon->setFixedHeight(kUnit);
            // Aligned to the top like the units, so the colon stands beside the 64 pixel card and
            // not beside the card and its caption together.
            layout->addWidget(colon, 0, Qt::AlignTop);
        }
        auto* unit = new QWidget(row);
        auto* col = new QVBoxLayout(unit);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppSpacing::xs);
        // Empty margins mean no padding, which leaves the whole fixed square for the figure.
        auto* card = new tk::Card(glassTile({}), unit);
        card->setFixedSize(kUnit, kUnit);
        auto* figure =
            new CardText(QString(), T::font(TextStyle::headlineSmall, QFont::Bold), T::gold, card);
        figure->setObjectName(QStringLiteral("figure"));
        figure->setHorizontalAlignment(Qt::AlignHCenter);
        card->contentLayout()->addWidget(figure, 0, Qt::AlignVCenter);
        figureTexts_.append(figure);
        col->addWidget(card, 0, Qt::AlignHCenter);
        auto* caption = new CardText(captions[i], T::font(TextStyle::bodySmall),
                                     T::textColor(TextStyle::bodySmall), unit);
        caption->setHorizontalAlignment(Qt::AlignHCenter);
        col->addWidget(caption);
        layout->addWidget(unit, 0, Qt::AlignTop);
    }
    layout->addStretch(1);
    return row;
}

QWidget* MaintenanceScreen::_features() {
    // Holds plain, untranslated strings, because the table is static and initialised once. The
    // macro only marks the texts for extraction; the loop looks up the translation each time the
    // list is built, and its context must be the same as the one in the macro.
    struct Feature {
        const char* title;
        const char* icon;
        const char* line;
    };
    static const Feature features[] = {
        {QT_TRANSLATE_NOOP("MaintenanceScreen", "البحث الذكي"), "search",
         QT_TRANSLATE_NOOP("MaintenanceScreen", "ابحث عن المحطة المناسبة")},
        {QT_TRANSLATE_NOOP("MaintenanceScreen", "حجز سهل"), "calendar_month",
         QT_TRANSLATE_NOOP("MaintenanceScreen", "احجز زيارتك بضغطة زر")},
        {QT_TRANSLATE_NOOP("MaintenanceScreen", "مقارنة الأسعار"), "compare_arrows",
         QT_TRANSLATE_NOOP("MaintenanceScreen", "قارن بين المحطات")},
        {QT_TRANSLATE_NOOP("MaintenanceScreen", "دفع آمن"), "lock",
         QT_TRANSLATE_NOOP("MaintenanceScreen", "ادفع بأمان وثقة")},
    };
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("features"));
    auto* col = new QVBoxLayout(list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppSpacing::md);
    for (const Feature& feature : features) {
        const QString title = QCoreApplication::translate("MaintenanceScreen", feature.title);
        const QString line = QCoreApplication::translate("MaintenanceScreen", feature.line);
        auto* card = new tk::Card(
            glassTile({AppSpacing::lg, AppSpacing::md, AppSpacing::lg, AppSpacing::md}), list);
        // Joins both texts into one name, so a screen reader can announce the card as a whole, as
        // \"title: line\".
        card->setAccessibleName(title + QStringLiteral(": ") + line);
        auto* row = new QHBoxLayout;
        row->setSpacing(AppSpacing::md);
        // Created under the card, but it moves under tileBox when it is added to that box's layout
        // below.
        auto* tile = new tk::IconView(QString::fromLatin1(feature.icon), kFeatureIcon, T::gold,
                                      tk::IconVariant::filled, card);
        auto* tileBox = new tk::Card(
            [] {
                tk::CardStyle s;
                s.fill = T::withOpacity(T::gold, AppOpacity::tint);
                s.outlineWidth = 0;
                s.radius = AppRadius::tile;
                s.margins = {};
                s.padding = {AppSpacing::sm, AppSpacing::sm, AppSpacing::sm, AppSpacing::sm};
                return s;
            }(),
            card);
        tileBox->contentLayout()->addWidget(tile);
        row->addWidget(tileBox, 0, Qt::AlignVCenter);
        auto* text = new QVBoxLayout;
        text->setSpacing(0);
        text->addWidget(new CardText(title, T::font(TextStyle::titleMedium),
                                     T::textColor(TextStyle::titleMedium), card));
        text->addWidget(new CardText(line, T::font(TextStyle::bodySmall),
                                     T::textColor(TextStyle::bodySmall), card));
        // The text column takes the rest of the width, so the icon tiles line up at the start of
        // every card.
        row->addLayout(text, 1);
        card->contentLayout()->addLayout(row);
        col->addWidget(card);
    }
    return list;
}

QWidget* MaintenanceScreen::_contacts() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("contacts"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::sm);
    layout->addStretch(1);
    // Builds one contact chip and adds it to the row, so the order of the calls below is the order
    // on screen. The link comes in as a plain function pointer, which works because the link
    // builders are static.
    auto chip = [&](const QString& icon, const QString& label, QString (*link)()) {
        auto* card = new tk::Card(contactChip(), row);
        card->setTappable(true);
        card->setAccessibleName(label);
        auto* content = new QHBoxLayout;
        content->setSpacing(AppSpacing::xs);
        content->addWidget(
            new tk::IconView(icon, kChipIcon, T::gold, tk::IconVariant::filled, card));
        content->addWidget(
            new CardText(label, T::font(TextStyle::bodyMedium), T::textPrimary, card));
        card->contentLayout()->addLayout(content);
        // Captures the pointer by value: the click comes long after this function and its
        // parameter are gone. The link is built only then, from the settings of that moment.
        connect(card, &tk::Card::clicked, this, [link] { _launchUrl(link()); });
        layout->addWidget(card);
        return card;
    };
    phoneChip_ = chip(QStringLiteral("phone"),
                      QCoreApplication::translate("MaintenanceScreen", "اتصل بنا"), &phoneLink);
    whatsappChip_ = chip(QStringLiteral("chat"),
                         QCoreApplication::translate("MaintenanceScreen", "واتساب"), &whatsappLink);
    emailChip_ =
        chip(QStringLiteral("email"),
             QCoreApplication::translate("MaintenanceScreen", "بريد إلكتروني"), &emailLink);
    layout->addStretch(1);
    return row;
}

// Returns the texts as displayed, padding included, from days to seconds.
QStringList MaintenanceScreen::figures() const {
    QStringList out;
    for (const CardText* text : figureTexts_) out << text->text();
    return out;
}

void MaintenanceScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, before the early return, so the buttons are in place each time the
    // screen appears.
    _placeFloatingButtons();
    // A screen can be hidden and shown again; the flag keeps later shows from starting the ticker
    // and the animation anew.
    if (started_) return;
    started_ = true;
    ticker_->start();
    // One loop covers the way there and back, so it lasts twice the time of a single way: 800 ms
    // each way would make 1600 ms.
    const int duration = 2 * AppMotion::pulse.duration();
    // With a duration of zero the animation never starts, and the emblem stays at the initial
    // value of pulse_. The countdown runs either way.
    if (duration > 0) {
        pulseAnimation_->setDuration(duration);
        pulseAnimation_->start();
    }
}

void MaintenanceScreen::_tick() {
    // Subtracts only while a full second is left, so the time stops at zero and never turns
    // negative. From one second the next tick gives 0, and later ticks leave it there.
    if (remaining_ >= std::chrono::seconds(1)) remaining_ -= std::chrono::seconds(1);
    _redraw();
}

void MaintenanceScreen::_redraw() {
    using namespace std::chrono;
    // The cast drops the part of a day, and hh_mm_ss splits the remainder. 93784 seconds hold 1
    // day (86400) with 7384 left, which is 2 hours, 3 minutes and 4 seconds, shown as 01, 02, 03
    // and 04.
    const auto wholeDays = duration_cast<days>(remaining_);
    const std::chrono::hh_mm_ss<seconds> rest(remaining_ - wholeDays);
    // Same order as the labels from _countdown; the two are matched by index alone.
    const long long values[] = {wholeDays.count(), rest.hours().count(), rest.minutes().count(),
                                rest.seconds().count()};
    for (int i = 0; i < figureTexts_.size(); ++i)
        figureTexts_[i]->setText(_formatDigits(values[i]));
}

void MaintenanceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The buttons are outside any layout, so they would stay at their old place if this call were
    // missing.
    _placeFloatingButtons();
}

void MaintenanceScreen::_placeFloatingButtons() {
    // Waits until both buttons exist, because the chat button's position is worked out from the
    // mail button's.
    if (!mailButton_ || !chatButton_) return;
    // At the end corner (bottom left in right to left), the chat button over the mail button.
    const tk::Mirror mirror(this);
    // At the content column's end corner on a wide window.
    const int edge = AppSpacing::lg + std::max(0, (width() - AppWidth::column) / 2);
    // Without a layout to size them, the buttons take their preferred sizes from here.
    const QSize mail = mailButton_->sizeHint();
    const QSize chat = chatButton_->sizeHint();
    // The distance counts from the end edge. If the column were 600 wide in a window of 1000, 200
    // pixels would be added to the usual margin; in a window narrower than the column, max() keeps
    // the addition at zero.
    const QRectF mailRect =
        mirror.atEnd(edge, height() - AppSpacing::lg - mail.height(), QSizeF(mail));
    // Half the difference in width centres the chat button over the mail button: widths of 56 and
    // 40 shift it 8 pixels further in. Its bottom is one medium gap above the mail button's top.
    const QRectF chatRect =
        mirror.atEnd(edge + (mail.width() - chat.width()) / 2.0,
                     mailRect.top() - AppSpacing::md - chat.height(), QSizeF(chat));
    mailButton_->setGeometry(mailRect.toRect());
    chatButton_->setGeometry(chatRect.toRect());
    // Raised above the page so that the scrolling content can't cover the buttons. The mail button
    // is raised last and would lie on top if the two ever overlapped.
    chatButton_->raise();
    mailButton_->raise();
}

void MaintenanceScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The gradient is made from the current rectangle at each paint, so it always spans the full
    // window after a resize.
    painter.fillRect(rect(), T::navyFade(rect()));
}

}  // namespace zarvel::app
