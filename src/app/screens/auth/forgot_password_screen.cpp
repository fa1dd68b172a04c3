#include "app/screens/auth/forgot_password_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/state_stack.h"

namespace zarvel::app {
namespace {

const QString kSentView = QStringLiteral("sent");
constexpr int kAboveConfirmation = 48;

}  // namespace

ForgotPasswordScreen::ForgotPasswordScreen(QWidget* parent) : AuthPage(parent) {
    setObjectName(QStringLiteral("ForgotPasswordScreen"));
    addTitleBar(QCoreApplication::translate("ForgotPasswordScreen", "نسيت كلمة المرور"));
    states_ = makeStateStack();
    states_->setContent(buildForm());
    states_->addView(kSentView, buildConfirmation());
    states_->showContent();
    column()->addWidget(states_);
    column()->addStretch(1);

    errorBox_->setMessage(authProvider().state().error);
    connect(&authProvider(), &AuthNotifier::changed, this,
            [this](const AuthState& state) { errorBox_->setMessage(state.error); });
}

QWidget* ForgotPasswordScreen::buildForm() {
    auto* form = new QWidget;
    auto* col = new QVBoxLayout(form);
    col->setContentsMargins(0, AppSpacing::lg, 0, 0);
    col->setSpacing(AppSpacing::lg);

    auto* badge = new CircleBadge(AppBadgeSize::small);
    badge->setFill(AppTheme::withOpacity(AppTheme::gold, AppOpacity::tint));
    badge->setIcon(QStringLiteral("lock_reset"), AppTheme::gold, AppIconSize::inBadge);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    col->addWidget(makeText(
        QCoreApplication::translate("ForgotPasswordScreen", "استعادة كلمة المرور"),
        AppTheme::font(TextStyle::headlineSmall), AppTheme::textColor(TextStyle::headlineSmall)));
    col->addWidget(
        makeText(QCoreApplication::translate("ForgotPasswordScreen",
                                             "أدخل بريدك الإلكتروني وسنرسل لك رابط إعادة التعيين"),
                 AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted));

    errorBox_ = new ErrorBox(Qt::AlignLeading);
    col->addWidget(errorBox_);

    email_ = makeField(QCoreApplication::translate("ForgotPasswordScreen", "البريد الإلكتروني"),
                       QStringLiteral("email"));
    email_->setObjectName(QStringLiteral("email"));
    email_->setInputHints(Qt::ImhEmailCharactersOnly);
    connect(email_, &tk::TextField::returnPressed, this, &ForgotPasswordScreen::submit);
    col->addWidget(email_);

    // The reset request does not mark the session as authenticating, so this
    // button stays enabled while it runs.
    submit_ = new tk::Button(AppStyles::submitButton(),
                             QCoreApplication::translate("ForgotPasswordScreen", "إرسال الرابط"));
    submit_->setObjectName(QStringLiteral("submit"));
    connect(submit_, &QAbstractButton::clicked, this, &ForgotPasswordScreen::submit);
    col->addWidget(submit_);
    return form;
}

QWidget* ForgotPasswordScreen::buildConfirmation() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("confirmation"));
    auto* col = new QVBoxLayout(view);
    col->setContentsMargins(0, kAboveConfirmation, 0, 0);
    col->setSpacing(AppSpacing::lg);
    auto* badge = new CircleBadge(AppBadgeSize::large);
    badge->setFill(AppTheme::withOpacity(AppTheme::success, AppOpacity::tint));
    badge->setIcon(QStringLiteral("check_circle"), AppTheme::success, AppIconSize::mark);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    col->addWidget(makeText(QCoreApplication::translate("ForgotPasswordScreen", "تم الإرسال!"),
                            AppTheme::font(TextStyle::headlineSmall),
                            AppTheme::textColor(TextStyle::headlineSmall)));
    col->addWidget(makeText(
        QCoreApplication::translate("ForgotPasswordScreen", "تحقق من بريدك الإلكتروني للرابط"),
        AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted));
    col->addSpacing(AppSpacing::lg);
    auto* back =
        new tk::Button(AppStyles::submitButton(),
                       QCoreApplication::translate("ForgotPasswordScreen", "العودة لتسجيل الدخول"));
    back->setObjectName(QStringLiteral("backToLogin"));
    connect(back, &QAbstractButton::clicked, this, [this] { goTo(this, routes::login()); });
    col->addWidget(back);
    col->addStretch(1);
    return view;
}

void ForgotPasswordScreen::submit() {
    const QString email = email_->text().trimmed();
    if (email.isEmpty() || !email.contains(QLatin1Char('@'))) return;
    authProvider().forgotPassword(email, this, [this](bool succeeded) {
        if (!succeeded) return;  // the error box shows what the session stored
        isLinkSent_ = true;
        states_->showView(kSentView);
    });
}

}  // namespace zarvel::app
