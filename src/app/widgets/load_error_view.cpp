/*
 * Stacks a symbol, a message and a retry button in one column. The view loads nothing itself: a
 * click on the button is passed on as retryRequested, and the owner has to react to it. setMessage
 * and message work on the same label that the constructor creates.
 */
#include "app/widgets/load_error_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {

namespace {
// Used for both the button's visible text and its accessible name, which keeps the two the same.
const QString kRetry = QStringLiteral("إعادة المحاولة");
}

LoadErrorView::LoadErrorView(const QString& message, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadError"));
    auto* layout = new QVBoxLayout(this);
    // Side margins keep a long message off the window's edges.
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(12);
    layout->addWidget(new tk::IconView(QStringLiteral("cloud_off"), 56, AppTheme::textMuted,
                                       tk::IconVariant::filled, this),
                      0, Qt::AlignHCenter);
    message_ =
        paragraphLabel(message, AppTheme::font(TextStyle::bodyLarge), AppTheme::textMuted, this);
    message_->setObjectName(QStringLiteral("loadErrorMessage"));
    message_->setAlignment(Qt::AlignCenter);
    layout->addWidget(message_);
    retry_ = new tk::Button(AppStyles::outlinedButton(), kRetry, this);
    retry_->setObjectName(QStringLiteral("retryButton"));
    retry_->setIconName(QStringLiteral("refresh"));
    retry_->setAccessibleName(kRetry);
    // Connects signal to signal; the button's checked argument is dropped because retryRequested
    // takes none.
    connect(retry_, &QAbstractButton::clicked, this, &LoadErrorView::retryRequested);
    // Added to the layout's spacing of 12, which makes the distance between message and button 16.
    layout->addSpacing(4);
    layout->addWidget(retry_, 0, Qt::AlignHCenter);
}

void LoadErrorView::setMessage(const QString& message) {
    setLabelText(message_, message);
}

QString LoadErrorView::message() const {
    return message_->text();
}

}  // namespace zarvel::app
