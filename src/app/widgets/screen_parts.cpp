#include "app/widgets/screen_parts.h"

#include <QGuiApplication>
#include <QLabel>

#include "toolkit/routing/router.h"
#include "toolkit/ui/mirror.h"
#include "toolkit/ui/text_cap.h"

namespace zarvel::app {

void goBack(QWidget* from) {
    if (auto* router = tk::Router::of(from)) router->back();
}

void pushRoute(QWidget* from, const QString& path) {
    if (auto* router = tk::Router::of(from)) router->push(path);
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(tk::text::capLine(text), parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignVCenter | tk::Mirror::start(QGuiApplication::layoutDirection()));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* paragraphLabel(const QString& text, const QFont& font, const QColor& color,
                       QWidget* parent) {
    QLabel* label = textLabel(QString(), font, color, parent);
    label->setWordWrap(true);
    setLabelText(label, text);
    return label;
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(label->wordWrap() ? tk::text::capParagraph(text) : tk::text::capLine(text));
}

}  // namespace zarvel::app
