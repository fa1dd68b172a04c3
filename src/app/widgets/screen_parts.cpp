#include "app/widgets/screen_parts.h"

#include <QGuiApplication>
#include <QLabel>

#include "toolkit/routing/router.h"
#include "toolkit/ui/mirror.h"

namespace zarvel::app {

void goBack(QWidget* from) {
    if (auto* router = tk::Router::of(from)) router->back();
}

void pushRoute(QWidget* from, const QString& path) {
    if (auto* router = tk::Router::of(from)) router->push(path);
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignVCenter | tk::Mirror::start(QGuiApplication::layoutDirection()));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace zarvel::app
