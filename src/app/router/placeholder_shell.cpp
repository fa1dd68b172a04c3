/*
 * Puts the given inner area above a bar of buttons, each sending the enclosing router to its own
 * path.
 */
#include "app/router/placeholder_shell.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "toolkit/routing/router.h"

namespace zarvel::app {

PlaceholderShell::PlaceholderShell(QWidget* innerArea, const QList<QPair<QString, QString>>& tabs,
                                   QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(innerArea, 1);
    auto* bar = new QHBoxLayout;
    for (const auto& [label, path] : tabs) {
        auto* button = new QPushButton(label, this);
        button->setAccessibleName(label);
        button->setProperty("routePath", path);
        // The path is copied by an init-capture, as C++17 lambdas cannot capture a structured
        // binding directly. The router is looked up at click time, when the shell has its place in
        // the tree.
        connect(button, &QPushButton::clicked, this, [this, path = path] {
            if (auto* router = tk::Router::of(this)) router->go(path);
        });
        bar->addWidget(button);
    }
    layout->addLayout(bar);
}

}  // namespace zarvel::app
