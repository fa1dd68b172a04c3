/*
 * Looks up the router above the given widget on each call, and keeps the sign-in return location
 * on that router as a dynamic property.
 */
#include "app/routes/navigation.h"

#include <QVariant>

#include "app/routes/routes.h"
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

namespace {
constexpr char kSignInReturn[] = "zarvelSignInReturn";
}  // namespace

void goToSignIn(QWidget* from) {
    auto* router = tk::Router::of(from);
    if (!router) return;
    // Must come before go, which changes the location.
    router->setProperty(kSignInReturn, router->location());
    router->go(routes::login());
}

void leaveSignIn(QWidget* from) {
    auto* router = tk::Router::of(from);
    if (!router) return;
    if (router->canGoBack()) {
        router->back();
        return;
    }
    const QString before = router->property(kSignInReturn).toString();
    // An invalid QVariant removes the property, so the location is used once.
    router->setProperty(kSignInReturn, QVariant());
    // The sign-in path itself may have been stored, and going there would not leave the screen.
    router->go(before.isEmpty() || before == routes::login() ? routes::home() : before);
}

}  // namespace zarvel::app
