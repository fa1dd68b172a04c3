/*
 * Builds concrete paths from the patterns in the header, so a changed pattern changes both what
 * the route map matches and where screens navigate. Fixed paths are the pattern text itself; paths
 * with an id go through withParameter. The two path lists are made once and shared by reference.
 */
#include "app/routes/routes.h"

namespace zarvel::app::routes {
namespace {

QString path(const char* pattern) {
    return QString::fromLatin1(pattern);
}

// The pattern up to its parameter, followed by the value.
QString withParameter(const char* pattern, const QString& value) {
    // For "/station/:id" and "17" the colon is at index 9, so "/station/" is kept and the result
    // is "/station/17". Anything after the colon is dropped, so the parameter must be the
    // pattern's last segment. The value is not encoded.
    const QString text = path(pattern);
    return text.left(text.indexOf(QLatin1Char(':'))) + value;
}

}  // namespace

QString start() {
    return path(pattern::splash);
}
QString maintenance() {
    return path(pattern::maintenance);
}
QString login() {
    return path(pattern::login);
}
QString registration() {
    return path(pattern::registration);
}
QString forgotPassword() {
    return path(pattern::forgotPassword);
}
QString home() {
    return path(pattern::homeMain);
}
QString homeMap() {
    return path(pattern::homeMap);
}
QString homeStations() {
    return path(pattern::homeStations);
}
QString bookings() {
    return path(pattern::homeBookings);
}
QString profile() {
    return path(pattern::homeProfile);
}
QString station(const QString& id) {
    return withParameter(pattern::station, id);
}
QString shop(const QString& id) {
    return withParameter(pattern::shop, id);
}
QString property(const QString& id) {
    return withParameter(pattern::property, id);
}
QString bookVisit(const QString& propertyId) {
    return withParameter(pattern::bookVisit, propertyId);
}
QString compare() {
    return path(pattern::compare);
}
QString search() {
    return path(pattern::search);
}
QString services() {
    return path(pattern::services);
}
QString appAdmin() {
    return path(pattern::appAdmin);
}
QString notifications() {
    return path(pattern::notifications);
}
QString profileEdit() {
    return path(pattern::profileEdit);
}
QString faq() {
    return path(pattern::faq);
}
QString news() {
    return path(pattern::news);
}
QString newsArticle(const QString& id) {
    return withParameter(pattern::newsArticle, id);
}

// Built on first use and kept for the run, so the returned reference stays valid.
const QStringList& homeTabs() {
    static const QStringList paths{home(), homeMap(), homeStations(), bookings(), profile()};
    return paths;
}

const QStringList& consolePages() {
    // The console pages have no path functions of their own, so their patterns are converted here.
    static const QStringList paths{path(pattern::consoleDashboard), path(pattern::consoleLive),
                                   path(pattern::consoleAi), path(pattern::consoleContracts),
                                   path(pattern::consoleSettings)};
    return paths;
}

}  // namespace zarvel::app::routes
