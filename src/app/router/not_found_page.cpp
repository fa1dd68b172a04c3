/*
 * Lays out a title, the unmatched path and one button in the middle of the page. The button goes
 * back when the router has history and to kHomePath otherwise; its label follows the same test,
 * made when the page is shown, while the click tests again.
 */
#include "app/router/not_found_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/router/app_router.h"
#include "toolkit/routing/router.h"

namespace zarvel::app {

namespace {

// A path can be any length; only its start is worth showing.
QString shortened(const QString& text) {
    constexpr qsizetype kMax = 200;
    if (text.size() <= kMax) return text;
    qsizetype cut = kMax;
    // A character outside the basic plane takes two units. If the 200th unit is the first half of
    // such a pair, only 199 are kept, so no lone half stands before the ellipsis.
    if (text[cut - 1].isHighSurrogate()) --cut;
    return text.left(cut) + QChar(0x2026);
}

}  // namespace

NotFoundPage::NotFoundPage(const tk::RouteMatch& match, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* title = new QLabel(QStringLiteral("هذه الصفحة غير موجودة"), this);
    // Left to right, so that the path reads as typed.
    auto* path = new QLabel(QChar(0x2066) + shortened(match.location) + QChar(0x2069), this);
    for (QLabel* label : {title, path}) {
        // QLabel guesses the format by default, and a path containing tags could be rendered as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    button_ = new QPushButton(QStringLiteral("رجوع"), this);
    button_->setObjectName(QStringLiteral("notFoundBack"));
    button_->setAccessibleName(button_->text());
    connect(button_, &QPushButton::clicked, this, [this] {
        auto* router = tk::Router::of(this);
        if (!router) return;
        if (router->canGoBack())
            router->back();
        else
            router->go(QString::fromLatin1(kHomePath));
    });
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    layout->addStretch();
}

// The label is chosen here because the router is looked up from the widget's place in the tree,
// which the constructor cannot rely on.
void NotFoundPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const auto* router = tk::Router::of(this);
    const QString text =
        router && !router->canGoBack() ? QStringLiteral("الصفحة الرئيسية") : QStringLiteral("رجوع");
    button_->setText(text);
    button_->setAccessibleName(text);
}

}  // namespace zarvel::app
