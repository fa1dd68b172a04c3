/*
 * Builds the sign-up form once in the constructor, then works through the session shared by
 * authProvider(). Pressing the button, or Return in the last field, leads to submit(), which runs
 * validate() and passes the values on without waiting for an answer. The outcome comes back
 * through the provider's changed signal to onState(), which refreshes the error box and leaves for
 * the home route on success. The constructor reads the provider's state once before listening, so
 * the box and the session agree from the start.
 */
#include "app/screens/auth/register_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"

namespace zarvel::app {

// Creates every field before the loop that lays them out, because that loop needs the finished
// list to link each field to the one after it.
RegisterScreen::RegisterScreen(QWidget* parent) : AuthPage(parent) {
    setObjectName(QStringLiteral("RegisterScreen"));
    addTitleBar(QCoreApplication::translate("RegisterScreen", "إنشاء حساب جديد"));
    auto* col = column();

    auto* badge = new CircleBadge(AppBadgeSize::small);
    badge->setIcon(QStringLiteral("person_add"), AppTheme::onGold, AppIconSize::inBadge);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    auto* welcome = new QVBoxLayout;
    welcome->setSpacing(AppSpacing::xs);
    welcome->addWidget(makeText(QCoreApplication::translate("RegisterScreen", "مرحباً بك في Zarvel"),
                                AppTheme::font(TextStyle::titleLarge),
                                AppTheme::textColor(TextStyle::titleLarge)));
    welcome->addWidget(makeText(QCoreApplication::translate("RegisterScreen", "أنشئ حسابك للبدء"),
                                AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted));
    col->addLayout(welcome);
    col->addSpacing(AppSpacing::sm);

    // Its text comes from the session's state; mistakes found by validate() appear on the fields
    // themselves.
    errorBox_ = new ErrorBox(Qt::AlignHCenter);
    col->addWidget(errorBox_);

    name_ = makeField(QCoreApplication::translate("RegisterScreen", "الاسم كامل"),
                      QStringLiteral("person_outline"));
    name_->setObjectName(QStringLiteral("name"));
    email_ = makeField(QCoreApplication::translate("RegisterScreen", "البريد الإلكتروني"),
                       QStringLiteral("email"));
    email_->setObjectName(QStringLiteral("email"));
    email_->setInputHints(Qt::ImhEmailCharactersOnly);
    phone_ = makeField(QCoreApplication::translate("RegisterScreen", "رقم الهاتف (اختياري)"),
                       QStringLiteral("phone"));
    phone_->setObjectName(QStringLiteral("phone"));
    phone_->setInputHints(Qt::ImhDialableCharactersOnly);
    password_ =
        new PasswordField(QCoreApplication::translate("RegisterScreen", "كلمة المرور"), this);
    password_->field()->setObjectName(QStringLiteral("password"));
    confirmation_ =
        new PasswordField(QCoreApplication::translate("RegisterScreen", "تأكيد كلمة المرور"), this);
    confirmation_->field()->setObjectName(QStringLiteral("confirmation"));

    // The order of this list is both the order on screen and the path of the Return key, so a new
    // field belongs at its place here.
    const QList<tk::TextField*> fields{name_, email_, phone_, password_->field(),
                                       confirmation_->field()};
    for (int i = 0; i < fields.size(); ++i) {
        col->addWidget(fields[i]);
        // The last field has no successor: with five fields, indexes 0 to 3 move the focus on, and
        // index 4 is connected to submit() below.
        if (i + 1 < fields.size()) {
            tk::TextField* next = fields[i + 1];
            // The next field is the context object, so the connection ends with it and the
            // captured pointer is not used after its deletion.
            connect(fields[i], &tk::TextField::returnPressed, next, [next] { next->setFocus(); });
        }
    }
    connect(confirmation_->field(), &tk::TextField::returnPressed, this, &RegisterScreen::submit);

    submit_ = new tk::Button(AppStyles::submitButton(),
                             QCoreApplication::translate("RegisterScreen", "إنشاء حساب"));
    submit_->setObjectName(QStringLiteral("submit"));
    connect(submit_, &QAbstractButton::clicked, this, &RegisterScreen::submit);
    // submit() reads this button's busy state to refuse a second request.
    followAuthenticating(submit_);
    col->addSpacing(AppSpacing::sm);
    col->addWidget(submit_);

    auto* signIn = new tk::Button(AppStyles::textButton());
    signIn->setObjectName(QStringLiteral("signIn"));
    signIn->setRichParts({QCoreApplication::translate("RegisterScreen", "لديك حساب بالفعل؟ "),
                          QCoreApplication::translate("RegisterScreen", "تسجيل الدخول")},
                         {AppTheme::textMuted, AppTheme::gold});
    // The visible text is in two coloured parts; assistive tools get it as one sentence.
    signIn->setAccessibleName(
        QCoreApplication::translate("RegisterScreen", "لديك حساب بالفعل؟ تسجيل الدخول"));
    // Goes back instead of opening another sign-in page on top of this one.
    connect(signIn, &QAbstractButton::clicked, this, [this] { goBack(this); });
    col->addWidget(signIn, 0, Qt::AlignHCenter);
    col->addStretch(1);

    // The signal reports only later changes, so an error already held by the session has to be
    // read here.
    errorBox_->setMessage(authProvider().state().error);
    connect(&authProvider(), &AuthNotifier::changed, this, &RegisterScreen::onState);
}

// Sets or clears the error of each checked field before deciding, so one press shows all the
// mistakes together. Passing an empty text to setError() clears what an earlier attempt left
// behind.
bool RegisterScreen::validate() {
    const QString name = name_->text();
    if (name.isEmpty())
        name_->setError(QCoreApplication::translate("RegisterScreen", "الاسم مطلوب"));
    else if (name.size() < 2)
        name_->setError(QCoreApplication::translate("RegisterScreen", "الاسم قصير جداً"));
    else
        name_->setError({});

    email_->setError(
        emailError(email_->text(), QCoreApplication::translate("RegisterScreen", "البريد مطلوب")));

    const QString password = password_->field()->text();
    password_->field()->setError(passwordError(password));

    // Compared exactly as typed. Two empty fields match, so an empty password is left to
    // passwordError() above.
    if (confirmation_->field()->text() != password)
        confirmation_->field()->setError(
            QCoreApplication::translate("RegisterScreen", "كلمة المرور غير متطابقة"));
    else
        confirmation_->field()->setError({});

    // The phone is absent from this list because it is optional and gets no error here.
    for (auto* field : {name_, email_, password_->field(), confirmation_->field()})
        if (field->hasError()) return false;
    return true;
}

void RegisterScreen::submit() {
    // Return in the last field arrives here without going through the button, so the busy state
    // must be checked here too.
    if (submit_->isBusy()) return;
    if (!validate()) return;
    const QString phone = phone_->text().trimmed();
    // The password goes out as typed, while the other texts lose their outer spaces. A phone of
    // blanks trims to nothing and is sent as nullopt, not as an empty string.
    authProvider().register_(name_->text().trimmed(), email_->text().trimmed(),
                             password_->field()->text(),
                             phone.isEmpty() ? std::nullopt : std::optional<QString>(phone), this);
}

// Runs on every change of the session, so the error box is also updated when the new state carries
// no error.
void RegisterScreen::onState(const AuthState& state) {
    errorBox_->setMessage(state.error);
    if (state.status == AuthStatus::authenticated) goTo(this, routes::home());
}

}  // namespace zarvel::app
