/*
 * Shows a centred notice with the matched route's pattern and parameters, and exposes both as
 * dynamic properties so other code can read them from the widget.
 */
#include "app/screens/placeholder_screen.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariantMap>

namespace zarvel::app {

PlaceholderScreen::PlaceholderScreen(const tk::RouteMatch& match, QWidget* parent)
    : QWidget(parent) {
    QVariantMap params;
    QStringList shown;
    for (auto it = match.params.cbegin(); it != match.params.cend(); ++it) {
        params.insert(it.key(), it.value());
        shown << it.key() + QStringLiteral(" = ") + it.value();
    }
    setProperty("routePattern", match.pattern);
    setProperty("routeParams", params);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);  // parameters come from the path
    label->setAlignment(Qt::AlignCenter);
    // Paths and parameters read left to right inside the Arabic text.
    const auto isolated = [](const QString& text) { return QChar(0x2066) + text + QChar(0x2069); };
    // U+2066 opens a left-to-right isolate and U+2069 closes it; the Arabic notice stays
    // unwrapped. A pattern "/a/:id" with id 7 gives three lines: the notice, the pattern and "id =
    // 7".
    QStringList lines{QStringLiteral("قيد الإنشاء"), isolated(match.pattern)};
    for (const QString& line : shown) lines << isolated(line);
    label->setText(lines.join(u'\n'));
    layout->addWidget(label);
    layout->addStretch();
}

}  // namespace zarvel::app
