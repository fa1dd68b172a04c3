/*
 * Builds a centred title, the requested path and an optional button, and ties the button to the
 * enclosing Router. The constructor fixes whether there is a button; showEvent then sets its
 * label, and a click decides again where to go. Both look the router up at that moment, because
 * the page can be built before it has a parent.
 */
#include "toolkit/routing/not_found_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/routing/router.h"
#include "toolkit/ui/text/reading_order.h"

namespace tk {
namespace {

// A path can be any length; only its start is worth laying out.
QString shortened(const QString& text) {
    constexpr qsizetype kMax = 200;
    if (text.size() <= kMax) return text;
    // 250 units become 200 plus the ellipsis; if the 200th is a high surrogate, it is dropped too
    // and 199 remain, so no pair is split.
    qsizetype cut = kMax;
    if (text[cut - 1].isHighSurrogate()) --cut;
    return text.left(cut) + QChar(0x2026);
}

}  // namespace

NotFoundPage::NotFoundPage(const RouteMatch& match, NotFoundTexts texts, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)) {
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* title = new QLabel(texts_.title, this);
    // Isolated left to right, so that the path reads as typed in any direction.
    auto* path = new QLabel(text::leftToRight(shortened(match.location)), this);
    for (QLabel* label : {title, path}) {
        label->setTextFormat(Qt::PlainText);  // the path is outside input
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    if (!texts_.back.isEmpty()) {
        button_ = new QPushButton(texts_.back, this);
        button_->setObjectName(QStringLiteral("notFoundBack"));
        button_->setAccessibleName(button_->text());
        connect(button_, &QPushButton::clicked, this, [this] {
            auto* router = Router::of(this);
            if (!router) return;
            if (router->canGoBack())
                router->back();
            else
                router->go(texts_.homeLocation);
        });
        layout->addWidget(button_, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
}

void NotFoundPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!button_) return;
    const auto* router = Router::of(this);
    // Outside a router the label stays texts_.back, and a click does nothing.
    const QString text = router && !router->canGoBack() ? texts_.home : texts_.back;
    button_->setText(text);
    button_->setAccessibleName(text);
}

}  // namespace tk
