#include "app/screens/auth/login_screen.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/auth/brand_name.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/layout/divider.h"
#include "toolkit/ui/text/accessible.h"

namespace zarvel::app {
namespace {
// The signed-in screens rebuild at once and send a reader a burst of changes
// that Orca drops whole (its "flood" guard); the confirmation comes after it.
constexpr int kConfirmAfterMs = 1500;

// The narrowest window that shows the brand beside the form: two panes of a
// phone form's width.
constexpr int kSideBySideWidth = 2 * AppWidth::drawn;

}  // namespace

LoginScreen::LoginScreen(QWidget* parent) : AuthPage(parent) {
    setObjectName(QStringLiteral("LoginScreen"));
    // Browsing goes on without signing in: the arrow and Escape lead back.
    addTitleBar(QString(), [this] { leaveSignIn(this); });
    // The brand above the form, as drawn; beside it on a window too short for
    // both (see resizeEvent).
    split_ = new QBoxLayout(QBoxLayout::TopToBottom);
    split_->setSpacing(AppSpacing::lg);
    brand_ = new QWidget;
    auto* brandColumn = new QVBoxLayout(brand_);
    brandColumn->setContentsMargins(0, 0, 0, AppSpacing::lg);
    brandColumn->setSpacing(AppSpacing::lg);
    auto* badge = new CircleBadge(AppBadgeSize::large);
    badge->setIcon(QStringLiteral("local_gas_station"), AppTheme::onGold, AppIconSize::brand);
    badge->setGlow(AppStyles::brandGlow());
    brandColumn->addWidget(badge, 0, Qt::AlignHCenter);

    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(new BrandName, 0, Qt::AlignHCenter);
    auto* title = makeText(QCoreApplication::translate("LoginScreen", "تسجيل الدخول"),
                           AppTheme::font(TextStyle::bodyLarge), AppTheme::textMuted);
    // The bar has no title here: this line is the screen's.
    tk::accessible::setHeading(title, title->text());
    tk::accessible::setScreenTitle(title);
    names->addWidget(title);
    brandColumn->addLayout(names);
    split_->addWidget(brand_);

    form_ = new QWidget;
    auto* col = new QVBoxLayout(form_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppSpacing::lg);
    errorBox_ = new ErrorBox(Qt::AlignHCenter);
    col->addWidget(errorBox_);
    email_ = makeField(QCoreApplication::translate("LoginScreen", "البريد الإلكتروني"),
                       QStringLiteral("email"));
    email_->setObjectName(QStringLiteral("email"));
    email_->setInputHints(Qt::ImhEmailCharactersOnly);
    email_->setRecheck([](const QString& text) {
        return emailError(text,
                          QCoreApplication::translate("LoginScreen", "البريد الإلكتروني مطلوب"));
    });
    col->addWidget(email_);

    password_ = new PasswordField(QCoreApplication::translate("LoginScreen", "كلمة المرور"), this);
    password_->field()->setObjectName(QStringLiteral("password"));
    col->addWidget(password_->field());
    connect(email_, &tk::TextField::returnPressed, this,
            [this] { password_->field()->setFocus(); });
    connect(password_->field(), &tk::TextField::returnPressed, this, &LoginScreen::submit);
    password_->field()->setRecheck([](const QString& text) { return passwordError(text); });

    auto* forgot = new tk::Button(AppStyles::textButton(),
                                  QCoreApplication::translate("LoginScreen", "نسيت كلمة المرور؟"));
    forgot->setObjectName(QStringLiteral("forgot"));
    connect(forgot, &QAbstractButton::clicked, this,
            [this] { open(this, routes::forgotPassword()); });
    auto* forgotRow = new QHBoxLayout;
    forgotRow->addStretch(1);  // right to left: the button sits at the left edge
    forgotRow->addWidget(forgot);
    col->addLayout(forgotRow);

    submit_ = new tk::Button(AppStyles::submitButton(),
                             QCoreApplication::translate("LoginScreen", "تسجيل الدخول"));
    submit_->setObjectName(QStringLiteral("submit"));
    connect(submit_, &QAbstractButton::clicked, this, &LoginScreen::submit);
    followAuthenticating(submit_);
    col->addWidget(submit_);

    col->addWidget(
        new tk::Divider(AppStyles::divider(), QCoreApplication::translate("LoginScreen", "أو")));

    // Signing in by phone is not offered by the backend; the button stays inert.
    auto* phone = new tk::Button(AppStyles::outlinedButton(),
                                 QCoreApplication::translate("LoginScreen", "تسجيل بالهاتف"));
    phone->setObjectName(QStringLiteral("phone"));
    phone->setIconName(QStringLiteral("phone"));
    col->addWidget(phone);

    auto* registerButton = new tk::Button(AppStyles::textButton());
    registerButton->setObjectName(QStringLiteral("register"));
    registerButton->setRichParts({QCoreApplication::translate("LoginScreen", "ليس لديك حساب؟ "),
                                  QCoreApplication::translate("LoginScreen", "سجل الآن")},
                                 {AppTheme::textMuted, AppTheme::gold});
    registerButton->setAccessibleName(
        QCoreApplication::translate("LoginScreen", "ليس لديك حساب؟ سجل الآن"));
    connect(registerButton, &QAbstractButton::clicked, this,
            [this] { open(this, routes::registration()); });
    col->addWidget(registerButton, 0, Qt::AlignHCenter);
    split_->addWidget(form_);
    column()->addStretch(0);  // above the form: it shares the free height when compact
    column()->addLayout(split_);
    column()->addStretch(1);

    errorBox_->setMessage(authProvider().state().error);
    connect(&authProvider(), &AuthNotifier::changed, this, &LoginScreen::onState);
}

bool LoginScreen::isCompact() const {
    return split_->direction() != QBoxLayout::TopToBottom;
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    AuthPage::resizeEvent(event);
    // The brand above the form needs this much height; a wide window shorter
    // than that shows the brand beside the form, so that every action shows.
    const int formWidth = std::min(width(), AppWidth::column) - 2 * AppSpacing::xxl;
    const int stacked = titleBarHeight() + AppSpacing::sm + AppSpacing::xxl +
                        brand_->sizeHint().height() + split_->spacing() +
                        (form_->hasHeightForWidth() ? form_->heightForWidth(formWidth)
                                                    : form_->sizeHint().height());
    const bool compact = width() >= kSideBySideWidth && height() < stacked;
    if (compact == isCompact()) return;
    split_->setDirection(compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    split_->setSpacing(compact ? AppSpacing::xxxl : AppSpacing::lg);
    split_->setStretchFactor(brand_, compact ? 1 : 0);
    split_->setStretchFactor(form_, compact ? 1 : 0);
    split_->setAlignment(brand_, compact ? Qt::AlignVCenter : Qt::Alignment());
    brand_->layout()->setContentsMargins(0, 0, 0, compact ? 0 : AppSpacing::lg);
    column()->setStretch(0, compact ? 1 : 0);
}

bool LoginScreen::validate() {
    email_->setError(emailError(
        email_->text(), QCoreApplication::translate("LoginScreen", "البريد الإلكتروني مطلوب")));

    const QString password = password_->field()->text();
    password_->field()->setError(passwordError(password));
    return !email_->hasError() && !password_->field()->hasError();
}

void LoginScreen::submit() {
    if (submit_->isBusy()) return;
    if (!validate()) {
        tk::TextField::reportFirstError({email_, password_->field()});
        return;
    }
    authProvider().login(email_->text().trimmed(), password_->field()->text(), this);
}

void LoginScreen::onState(const AuthState& state) {
    errorBox_->setMessage(state.error);
    if (state.status != AuthStatus::authenticated) return;
    // Said once the screen has changed and the focus has settled (this screen
    // may be gone by then: the window keeps the timer).
    QTimer::singleShot(kConfirmAfterMs, window(), [window = window()] {
        tk::accessible::announce(window,
                                 QCoreApplication::translate("LoginScreen", "تم تسجيل الدخول"));
    });
    goTo(this, routes::home());
}

}  // namespace zarvel::app
