/*
 * Keeps one launcher for the whole process, made on first use, through which addresses go to the
 * desktop or into a list.
 */
#include "toolkit/platform/url_launcher.h"

#include <QDesktopServices>

namespace tk::platform {
namespace {

std::shared_ptr<UrlLauncher>& registered() {
    static std::shared_ptr<UrlLauncher> launcher;
    return launcher;
}

}  // namespace

UrlLauncher& UrlLauncher::instance() {
    auto& launcher = registered();
    if (!launcher) launcher = std::make_shared<DesktopUrlLauncher>();
    return *launcher;
}

void UrlLauncher::setInstance(std::shared_ptr<UrlLauncher> launcher) {
    registered() = std::move(launcher);
}

void UrlLauncher::registerDesktop() {
    setInstance(std::make_shared<DesktopUrlLauncher>());
}

bool DesktopUrlLauncher::open(const QUrl& url) {
    // QUrl("example.org") is valid but has no scheme, so it is refused here.
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

bool RecordingUrlLauncher::open(const QUrl& url) {
    // Recorded before the signal, so a slot already finds the address in opened().
    opened_.append(url);
    emit urlOpened(url);
    return result_;
}

}  // namespace tk::platform
