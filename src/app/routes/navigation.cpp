#include "app/routes/navigation.h"

#include "toolkit/routing/router.h"

namespace zarvel::app {

void goTo(QWidget* from, const QString& path) {
    if (auto* router = tk::Router::of(from)) router->go(path);
}

void open(QWidget* from, const QString& path) {
    if (auto* router = tk::Router::of(from)) router->push(path);
}

void goBack(QWidget* from) {
    if (auto* router = tk::Router::of(from)) router->back();
}

}  // namespace zarvel::app
