/*
 * Turns a banner's target type into an action. The three page types go through openOnTop, which
 * builds a route from the id and opens it from the calling widget, while "url" hands the completed
 * address to the system launcher. A type that matches no branch falls through without effect.
 */
#include "app/widgets/dashboard_widgets/banner_target.h"

#include <QUrl>

#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "toolkit/platform/url_launcher.h"

namespace zarvel::app {

namespace {

// A missing or empty id returns early, so path is only called with a non-empty id.
void openOnTop(QWidget* from, QString (*path)(const QString&), const std::optional<QString>& id) {
    if (!id || id->isEmpty()) return;
    open(from, path(*id));
}

}  // namespace

QString bannerAddress(const AdBanner& banner) {
    const QString value = banner.targetValue.value_or(QString());
    return value.startsWith(QLatin1String("http")) ? value : QStringLiteral("https://") + value;
}

void _openBanner(const AdBanner& banner, QWidget* from) {
    const QString& type = banner.targetType;
    if (type == QLatin1String("station")) {
        openOnTop(from, &routes::station, banner.targetValue);
    } else if (type == QLatin1String("property")) {
        openOnTop(from, &routes::property, banner.targetValue);
    } else if (type == QLatin1String("news")) {
        openOnTop(from, &routes::newsArticle, banner.targetValue);
    } else if (type == QLatin1String("url")) {
        // A launcher failure is not the user's business here.
        tk::platform::UrlLauncher::instance().open(QUrl(bannerAddress(banner)));
    }
}

}  // namespace zarvel::app
