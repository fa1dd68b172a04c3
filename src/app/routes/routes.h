// Every path of the route map in one place: the patterns the route map matches,
// and typed functions that build the paths screens navigate to. Screens and the
// route map both include this; no screen spells a path.
//
//   open(this, routes::property(unit.id));   // "/property/17"
//   goTo(this, routes::home());              // "/home/main"
#pragma once

#include <QString>
#include <QStringList>

namespace zarvel::app::routes {

// The patterns, in the route map's order. A segment that begins with ":" is a
// path parameter.
namespace pattern {
inline constexpr char splash[] = "/splash";
inline constexpr char maintenance[] = "/maintenance";
inline constexpr char login[] = "/auth/login";
inline constexpr char registration[] = "/auth/register";
inline constexpr char forgotPassword[] = "/auth/forgot-password";
inline constexpr char homeMain[] = "/home/main";
inline constexpr char homeMap[] = "/home/map";
inline constexpr char homeStations[] = "/home/stations";
inline constexpr char homeBookings[] = "/home/bookings";
inline constexpr char homeProfile[] = "/home/profile";
inline constexpr char station[] = "/station/:id";
inline constexpr char shop[] = "/shop/:id";
inline constexpr char property[] = "/property/:id";
inline constexpr char compare[] = "/compare";
inline constexpr char bookVisit[] = "/book-visit/:propertyId";
inline constexpr char search[] = "/search";
inline constexpr char services[] = "/services";
inline constexpr char appAdmin[] = "/app-admin";
inline constexpr char notifications[] = "/notifications";
inline constexpr char profileEdit[] = "/profile/edit";
inline constexpr char faq[] = "/faq";
inline constexpr char news[] = "/news";
inline constexpr char newsArticle[] = "/news/:id";
inline constexpr char consoleDashboard[] = "/admin/dashboard";
inline constexpr char consoleLive[] = "/admin/live";
inline constexpr char consoleAi[] = "/admin/ai";
inline constexpr char consoleContracts[] = "/admin/contracts";
inline constexpr char consoleSettings[] = "/admin/settings";
}  // namespace pattern

// The first location of a run.
QString start();
QString maintenance();
QString login();
QString registration();
QString forgotPassword();
// The home shell's tabs.
QString home();
QString homeMap();
QString homeStations();
QString bookings();
QString profile();
// Pages opened on top; ids go in as they are (the route map takes one segment).
QString station(const QString& id);
QString shop(const QString& id);
QString property(const QString& id);
QString bookVisit(const QString& propertyId);
QString compare();
QString search();
QString services();
QString appAdmin();
QString notifications();
QString profileEdit();
QString faq();
QString news();
QString newsArticle(const QString& id);

// The home shell's tab paths and the console's page paths, in bar order.
const QStringList& homeTabs();
const QStringList& consolePages();

}  // namespace zarvel::app::routes
