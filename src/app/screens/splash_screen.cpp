/*
 * Shows a branded opening picture that fades in, then moves on to the home route. The first
 * showEvent calls start(), which runs the fade and a single-shot delay side by side. When the
 * delay ends, afterDelay runs the sequence's restoreSession, if there is one, and its callback
 * runs goHome. The picture is painted in paintEvent, while the ring is a child widget; both take
 * their place from contentRect() and their strength from fade_, so they have to be updated
 * together.
 */
#include "app/screens/splash_screen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include "app/providers/auth_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_motion.h"
#include "app/theme/app_theme.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/shadow.h"

namespace zarvel::app {
namespace {

constexpr qreal kCircle = 128;
constexpr qreal kRingSize = 32;
constexpr qreal kRingStroke = 3;
constexpr qreal kNameSpacing = 6;   // between the product name's letters
constexpr qreal kSymbolInset = 30;  // around the circle's symbol
constexpr qreal kGlowBlur = 32;
constexpr qreal kGlowSpread = 4;
// Down the column: the circle, the name, the subtitle, a wide gap, the ring.
constexpr qreal kAfterCircle = 28;
constexpr qreal kAfterName = 4;
constexpr qreal kBeforeRing = 56;
const tk::TranslatedText kSubtitle{"SplashScreen",
                                   QT_TRANSLATE_NOOP("SplashScreen", "منصة محطات الوقود الذكية")};

// The ring is gold at 80 % opacity, faded in with the rest of the content.
tk::ProgressRingStyle ringStyle(qreal fade) {
    tk::ProgressRingStyle style;
    // The fade is multiplied into the colour's opacity, because the painter opacity set in
    // paintEvent does not reach a child widget. At half fade the ring has 0.8 * 0.5 = 0.4.
    style.color = AppTheme::withOpacity(AppTheme::gold, AppOpacity::ring * fade);
    style.diameter = static_cast<int>(kRingSize);
    style.stroke = kRingStroke;
    return style;
}

// Used both for measuring in contentRect() and for drawing in paintEvent; the spacing changes the
// width, so the two must share it or the name would sit off centre.
QFont nameFont() {
    QFont font = AppTheme::font(TextStyle::brandLarge);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kNameSpacing);
    return font;
}

}  // namespace

SplashScreen::Sequence SplashScreen::defaultSequence() {
    Sequence sequence;
    // The result of the login attempt is dropped: done runs whether or not a session was restored,
    // so both cases lead home.
    sequence.restoreSession = [](QObject* context, std::function<void()> done) {
        authProvider().tryAutoLogin(context, [done = std::move(done)](bool) { done(); });
    };
    sequence.goHome = [](QWidget* splash) { goTo(splash, routes::home()); };
    return sequence;
}

SplashScreen::SplashScreen(QWidget* parent) : SplashScreen(defaultSequence(), parent) {}

SplashScreen::SplashScreen(Sequence sequence, QWidget* parent)
    : QWidget(parent), sequence_(std::move(sequence)) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAccessibleName(QStringLiteral("Zarvel"));
    // Tells Qt not to clear the widget before painting, so paintEvent has to cover the whole area
    // itself on each call, also before the fade begins.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ring_ = new tk::ProgressRing(ringStyle(0), this);
    // The fonts may arrive after the first frame: the content's height follows.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        // A ring not yet placed needs no move; the next fade step measures with the new fonts
        // anyway.
        if (!ringPlaced_) return;
        placeRing();
        update();
    });
}

bool SplashScreen::fadesIn() {
    return AppMotion::splashFade.duration() > 0;
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen that is hidden and shown again gets another showEvent; the flag keeps the fade and
    // the delay from starting twice.
    if (!started_) start();
}

void SplashScreen::start() {
    started_ = true;
    fadeAnimation_ = new QVariantAnimation(this);
    fadeAnimation_->setStartValue(0.0);
    fadeAnimation_->setEndValue(1.0);
    fadeAnimation_->setEasingCurve(AppMotion::splashFade.curve);
    fadeAnimation_->setDuration(AppMotion::splashFade.duration());
    auto apply = [this](qreal value) {
        fade_ = value;
        if (!ringPlaced_) placeRing();
        ring_->setRingStyle(ringStyle(value));
        update();
    };
    connect(fadeAnimation_, &QVariantAnimation::valueChanged, this,
            [apply](const QVariant& value) { apply(value.toReal()); });
    // Sets the final state outright, so the content ends fully visible even when the fade's
    // duration is zero. Both connections are made before start(), as an animation of zero length
    // can finish inside that call.
    connect(fadeAnimation_, &QVariantAnimation::finished, this, [apply] { apply(1.0); });
    fadeAnimation_->start();

    delay_ = new QTimer(this);
    delay_->setObjectName(QStringLiteral("splashDelay"));
    delay_->setSingleShot(true);
    connect(delay_, &QTimer::timeout, this, &SplashScreen::afterDelay);
    delay_->start(sequence_.delayMs);
}

void SplashScreen::afterDelay() {
    // The timer belongs to this screen: had the screen gone, it would not fire.
    if (!sequence_.restoreSession) {
        // With no session step the screen leaves as soon as the delay ends; with no goHome either,
        // it simply stays.
        if (sequence_.goHome) sequence_.goHome(this);
        return;
    }
    // The callback may come after the screen has been destroyed. The QPointer is then null and the
    // callback does nothing.
    QPointer<SplashScreen> self(this);
    sequence_.restoreSession(this, [self] {
        if (self && self->sequence_.goHome) self->sequence_.goHome(self);
    });
}

// The centred box around the whole column. With a name 50 high and a subtitle 20 high the height
// is 128 + 28 + 50 + 4 + 20 + 56 + 32 = 318; in a widget 800 high the box runs from 241 to 559.
// The subtitle does not count towards the width, as it is drawn across the full widget. A widget
// lower than the column gives a negative top.
QRectF SplashScreen::contentRect() const {
    const QFontMetricsF nameMetrics(nameFont());
    const QFontMetricsF subtitleMetrics(AppTheme::font(TextStyle::bodyLarge));
    const qreal height = kCircle + kAfterCircle + nameMetrics.height() + kAfterName +
                         subtitleMetrics.height() + kBeforeRing + kRingSize;
    const qreal width =
        std::max<qreal>(kCircle, nameMetrics.horizontalAdvance(QStringLiteral("Zarvel")));
    return QRectF((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void SplashScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While nothing shows, the fonts the content is measured with may not be
    // loaded yet: the ring is placed once the fade begins.
    if (fade_ > 0) {
        placeRing();
    } else {
        // Makes the next fade step place the ring again for the new size.
        ringPlaced_ = false;
    }
}

void SplashScreen::placeRing() {
    ringPlaced_ = true;
    const QRectF content = contentRect();
    // The ring is the last item, so its top is one ring height above the box's bottom: 559 - 32 =
    // 527 in the example at contentRect(). The casts drop fractions because a widget moves in
    // whole pixels.
    ring_->move(static_cast<int>(width() / 2.0 - kRingSize / 2),
                static_cast<int>(content.bottom() - kRingSize));
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.fillRect(rect(), AppTheme::navyFade(rect()));
    if (fade_ <= 0) return;  // nothing of the content shows yet

    // Set after the background fill, so the navy is solid from the first frame and only the
    // content fades.
    painter.setOpacity(fade_);
    const QRectF content = contentRect();
    qreal y = content.top();

    // The brand circle with its glow and the fuel-station symbol.
    const QRectF circle(width() / 2.0 - kCircle / 2, y, kCircle, kCircle);
    tk::shadow::paintRoundedRect(painter, circle, kCircle / 2,
                                 {AppTheme::withOpacity(AppTheme::gold, AppOpacity::strong),
                                  kGlowBlur, kGlowSpread, QPointF()});
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::goldGradient(circle));
    painter.drawEllipse(circle);
    // The inset leaves 128 - 2 * 30 = 68 for the symbol.
    tk::icon::paint(painter,
                    circle.adjusted(kSymbolInset, kSymbolInset, -kSymbolInset, -kSymbolInset),
                    QStringLiteral("local_gas_station"), AppTheme::onGold);
    y = circle.bottom() + kAfterCircle;

    // The product name, painted with the gold gradient.
    const QFont font = nameFont();
    const QFontMetricsF nameMetrics(font);
    const QString name = QStringLiteral("Zarvel");
    const qreal nameWidth = nameMetrics.horizontalAdvance(name);
    QPainterPath namePath;
    // addText takes the baseline, not the top, so the ascent is added to y. Turning the text into
    // a path lets a gradient fill it, and the pen is still off from the circle, so the letters get
    // no outline.
    namePath.addText(QPointF(width() / 2.0 - nameWidth / 2, y + nameMetrics.ascent()), font, name);
    painter.setBrush(AppTheme::goldGradient(namePath.boundingRect()));
    painter.drawPath(namePath);
    y += nameMetrics.height() + kAfterName;

    // The subtitle.
    painter.setFont(AppTheme::font(TextStyle::bodyLarge));
    painter.setPen(AppTheme::textMuted);
    const QFontMetricsF subtitleMetrics(painter.font());
    painter.drawText(QRectF(0, y, width(), subtitleMetrics.height()), Qt::AlignCenter, kSubtitle);
}

}  // namespace zarvel::app
