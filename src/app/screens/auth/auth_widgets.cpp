#include "app/screens/auth/auth_widgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

#include "app/providers/auth_provider.h"
#include "app/routes/navigation.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {
namespace {

constexpr int kSideMargin = AppSpacing::xxl;
constexpr int kShortestPassword = 6;  // characters

}  // namespace

AuthPage::AuthPage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's gradient shows through the scrolling column.
    QPalette clear = scroll_->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    scroll_->setPalette(clear);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(kSideMargin, AppSpacing::sm, kSideMargin, AppSpacing::xxl);
    auto* holder = new QWidget;
    column_ = new QVBoxLayout(holder);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(AppSpacing::lg);
    // The form and its margins make the content column.
    row->addWidget(tk::centredColumn(holder, AppWidth::column - 2 * kSideMargin));
    scroll_->setWidget(content);
    outer_->addWidget(scroll_, 1);
}

tk::TitleBar* AuthPage::addTitleBar(const QString& title, std::function<void()> back) {
    auto* bar = new tk::TitleBar(AppStyles::clearTitleBar(), title, this);
    bar->setContentWidth(AppWidth::column);
    back_ = back ? std::move(back) : [this] { goBack(this); };
    bar->setBackVisible(true, QCoreApplication::translate("AuthWidgets", "رجوع"));
    connect(bar, &tk::TitleBar::backRequested, this, [this] { back_(); });
    outer_->insertWidget(0, bar);
    bar_ = bar;
    return bar;
}

int AuthPage::titleBarHeight() const {
    return bar_ ? bar_->sizeHint().height() : 0;
}

void AuthPage::keyPressEvent(QKeyEvent* event) {
    const bool altLeft = event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier;
    if (back_ && (event->key() == Qt::Key_Escape || altLeft)) {
        event->accept();
        back_();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AuthPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::navyFade(rect()));
}

ErrorBox::ErrorBox(Qt::Alignment alignment, QWidget* parent) : QWidget(parent) {
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    label_->setAlignment(alignment | Qt::AlignVCenter);
    label_->setFont(AppTheme::font(TextStyle::cardText));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, AppTheme::danger);
    label_->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppSpacing::md, AppSpacing::md, AppSpacing::md, AppSpacing::md);
    layout->addWidget(label_);
    // Takes no room in a layout until setMessage() gets a message.
    hide();
}

void ErrorBox::setMessage(const std::optional<QString>& message) {
    const QString before = isHidden() ? QString() : label_->text();
    label_->setText(tk::text::capParagraph(message.value_or(QString())));
    setAccessibleName(label_->text());
    setVisible(message.has_value());
    // A reader hears a new failure where it happens (the focus stays on the form).
    if (message && label_->text() != before) tk::accessible::announce(this, label_->text());
}

// isHidden() is about the box's own flag, so a message can be read even before the page around it
// is on screen.
QString ErrorBox::message() const {
    return isHidden() ? QString() : label_->text();
}

void ErrorBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::withOpacity(AppTheme::danger, AppOpacity::outline), 1));
    painter.setBrush(AppTheme::withOpacity(AppTheme::danger, AppOpacity::tint));
    painter.drawRoundedRect(tk::plate::strokeRect(QRectF(rect())), AppRadius::tile,
                            AppRadius::tile);
}

PasswordField::PasswordField(const QString& hint, QWidget* parent) : QObject(parent) {
    field_ = makeField(hint, QStringLiteral("lock_outline"), parent);
    field_->setPasswordMode(true);
    eye_ = new tk::IconButton(AppStyles::fieldIconButton(), QStringLiteral("visibility"),
                              QCoreApplication::translate("AuthWidgets", "إظهار كلمة المرور"));
    eye_->setCursor(Qt::PointingHandCursor);
    field_->setTrailingWidget(eye_);
    connect(eye_, &QAbstractButton::clicked, this, &PasswordField::toggle);
}

void PasswordField::toggle() {
    shown_ = !shown_;
    field_->setPasswordMode(!shown_);
    eye_->setIconName(shown_ ? QStringLiteral("visibility_off") : QStringLiteral("visibility"));
    eye_->setAccessibleName(shown_
                                ? QCoreApplication::translate("AuthWidgets", "إخفاء كلمة المرور")
                                : QCoreApplication::translate("AuthWidgets", "إظهار كلمة المرور"));
}

// Applies the current state at once, since the signal reports only later changes. Using the button
// as the connection's context ends the connection when the button is destroyed, so the captured
// pointer is not used afterwards.
void followAuthenticating(tk::Button* button) {
    auto apply = [button](const AuthState& state) {
        button->setBusy(state.status == AuthStatus::authenticating);
    };
    apply(authProvider().state());
    QObject::connect(&authProvider(), &AuthNotifier::changed, button, apply);
}

QString emailError(const QString& email, const QString& emptyMessage) {
    if (email.isEmpty()) return emptyMessage;
    if (!email.contains(QLatin1Char('@')))
        return QCoreApplication::translate("AuthWidgets", "بريد غير صحيح");
    return {};
}

QString passwordError(const QString& password) {
    // Lengths count UTF-16 code units of the text as typed.
    if (password.isEmpty()) return QCoreApplication::translate("AuthWidgets", "كلمة المرور مطلوبة");
    if (password.size() < kShortestPassword)
        return QCoreApplication::translate("AuthWidgets", "6 أحرف على الأقل");
    return {};
}

}  // namespace zarvel::app
