/*
 * Lays out a form for the signed-in user's name, e-mail and phone and sends it through the
 * session. The title bar's button, the button under the form and Enter in the phone field all lead
 * to save(). That checks the name, marks the screen busy and passes body() to the auth provider,
 * whose callback ends the busy state and either leaves the screen or shows an error. The fields
 * are read again at each save; no copy of the input is kept.
 */
#include "app/screens/profile/profile_edit_screen.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/routes/navigation.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"

namespace zarvel::app {
namespace {

// Takes off the left and right margins that the content row sets below, so that form and margins
// together are as wide as the column.
constexpr int kFormWidth = AppWidth::column - 2 * AppSpacing::xxl;  // the form in the column

}  // namespace

ProfileEditScreen::ProfileEditScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProfileEditScreen"));
    tk::PageScaffold* page =
        addScreenPage(this, QCoreApplication::translate("ProfileEditScreen", "تعديل الملف الشخصي"));
    titleSave_ = new tk::Button(AppStyles::textButton(),
                                QCoreApplication::translate("ProfileEditScreen", "حفظ"));
    titleSave_->setObjectName(QStringLiteral("titleSave"));
    connect(titleSave_, &QAbstractButton::clicked, this, &ProfileEditScreen::save);
    page->titleBar()->addTrailing(titleSave_);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, which the centred column needs; the horizontal
    // bar can then stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(AppSpacing::xxl, AppSpacing::lg, AppSpacing::xxl, AppSpacing::xxxl);
    auto* holder = new QWidget;
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppSpacing::lg);
    row->addWidget(tk::centredColumn(holder, kFormWidth));
    scroll->setWidget(content);
    // A form: the fields keep the pointer's drags, so the page does not scroll by them.
    page->setBody(scroll);

    // Filled once: later changes of the session do not overwrite what is typed.
    const auto& user = authProvider().state().user;

    // The photo cannot be changed yet: the avatar and its button do nothing.
    auto* avatar = new CircleBadge(AppBadgeSize::large);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setGlow(AppStyles::avatarGlow());
    // Without a signed-in user the badge shows a question mark and the fields below stay empty.
    avatar->setText(user ? user->initials() : QStringLiteral("?"), AppTheme::onGold,
                    AppTheme::font(TextStyle::displaySmall, QFont::Bold));
    col->addWidget(avatar, 0, Qt::AlignHCenter);
    auto* photo = new tk::Button(AppStyles::textButton(),
                                 QCoreApplication::translate("ProfileEditScreen", "تغيير الصورة"));
    photo->setIconName(QStringLiteral("camera_alt"));
    col->addWidget(photo, 0, Qt::AlignHCenter);

    name_ = makeField(QCoreApplication::translate("ProfileEditScreen", "الاسم كامل"),
                      QStringLiteral("person_outline"));
    name_->setObjectName(QStringLiteral("name"));
    email_ = makeField(QCoreApplication::translate("ProfileEditScreen", "البريد الإلكتروني"),
                       QStringLiteral("email"));
    email_->setObjectName(QStringLiteral("email"));
    email_->setInputHints(Qt::ImhEmailCharactersOnly);
    phone_ = makeField(QCoreApplication::translate("ProfileEditScreen", "رقم الهاتف"),
                       QStringLiteral("phone"));
    phone_->setObjectName(QStringLiteral("phone"));
    phone_->setInputHints(Qt::ImhDialableCharactersOnly);
    if (user) {
        name_->setText(user->name);
        email_->setText(user->email);
        // A user without a phone gets an empty field, which body() then leaves out again.
        phone_->setText(user->phone.value_or(QString()));
    }
    col->addWidget(name_);
    col->addWidget(email_);
    col->addWidget(phone_);
    // Enter walks down the form: name, e-mail, phone, and from the phone it saves. A new field has
    // to be linked into this chain.
    connect(name_, &tk::TextField::returnPressed, email_, [this] { email_->setFocus(); });
    connect(email_, &tk::TextField::returnPressed, phone_, [this] { phone_->setFocus(); });
    connect(phone_, &tk::TextField::returnPressed, this, &ProfileEditScreen::save);

    save_ = new tk::Button(AppStyles::submitButton(),
                           QCoreApplication::translate("ProfileEditScreen", "حفظ التغييرات"));
    save_->setObjectName(QStringLiteral("save"));
    connect(save_, &QAbstractButton::clicked, this, &ProfileEditScreen::save);
    col->addSpacing(AppSpacing::sm);
    col->addWidget(save_);
    // Absorbs the height left over, so the form keeps to the top of a tall window.
    col->addStretch(1);
}

// Keys keep the order in which they are set: name, email, phone.
nlohmann::ordered_json ProfileEditScreen::body() const {
    nlohmann::ordered_json fields;
    fields["name"] = name_->text().trimmed().toStdString();
    fields["email"] = email_->text().trimmed().toStdString();
    const QString phone = phone_->text().trimmed();
    // A field holding just spaces trims to nothing and sends no "phone" key. Clearing the phone
    // therefore sends the same body as never having had one, not an empty value.
    if (!phone.isEmpty()) fields["phone"] = phone.toStdString();
    return fields;
}

// The flag and both buttons change together here, so whichever way a save was started, the two
// buttons show the same state.
void ProfileEditScreen::setSubmitting(bool submitting) {
    isSubmitting_ = submitting;
    titleSave_->setBusy(submitting);
    save_->setBusy(submitting);
}

void ProfileEditScreen::save() {
    // Enter in the phone field calls save() directly, past the busy buttons, so the flag is what
    // stops a second request while one is running.
    if (isSubmitting_) return;
    if (name_->text().isEmpty()) {
        // The error sits on the field itself and nothing is sent; the screen is not busy yet, so
        // there is nothing to undo.
        name_->setError(QCoreApplication::translate("ProfileEditScreen", "الاسم مطلوب"));
        return;
    }
    // Removes the mark that an earlier attempt with an empty name may have left.
    name_->setError({});
    // Set before the request: if the callback ran at once, setting it afterwards would leave the
    // screen busy for good.
    setSubmitting(true);
    authProvider().updateProfile(body(), this, [this](bool succeeded) {
        // Done for both outcomes, so that a failed save can be tried again with the input still in
        // the fields.
        setSubmitting(false);
        if (succeeded) {
            // Shown on the window, so it outlives this screen.
            tk::MessageBar::show(window(), QCoreApplication::translate("ProfileEditScreen",
                                                                       "تم تحديث الملف الشخصي"));
            // Leaves only after success; a failure keeps the screen and what was typed.
            goBack(this);
            return;
        }
        // A backend refusal leaves its text in the session; anything else has none.
        const auto& error = authProvider().state().error;
        // The session's own text wins; the general message stands in when there is none.
        tk::MessageBar::show(window(), error.value_or(QCoreApplication::translate(
                                           "ProfileEditScreen", "حدث خطأ غير متوقع")));
    });
}

}  // namespace zarvel::app
