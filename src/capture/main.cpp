// zarvel-capture ROUTE OUT.png [--size WxH]
//
// Renders one route of the application offscreen, once its loads have settled,
// and writes it to a PNG. Not part of the product: screenshots for people and
// for screen tests. Uses the same settings as the app.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>

#include "app/main.h"
#include "app/zarvel_app.h"
#include "toolkit/core/motion.h"
#include "toolkit/core/settled_grab.h"
#include "toolkit/routing/router.h"

namespace {

using namespace std::chrono_literals;
constexpr auto kQuiet = 600ms;     // no load under way for this long counts as settled
constexpr auto kGiveUp = 30000ms;  // capture anyway after this long

int usage() {
    std::fprintf(stderr, "usage: zarvel-capture ROUTE OUT.png [--size WxH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() != 2 && args.size() != 4) return usage();
    const QString route = args.at(0);
    const QString out = args.at(1);
    QSize size(1280, 720);
    if (args.size() == 4) {
        const auto match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(args.at(3));
        if (args.at(2) != QLatin1String("--size") || !match.hasMatch()) return usage();
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    if (!route.startsWith(QLatin1Char('/'))) return usage();

    tk::motion::setScale(0);
    zarvel::app::registerAppServices();
    if (const QString error = zarvel::app::loadSettings(); !error.isEmpty()) {
        std::fprintf(stderr, "zarvel-capture: settings: %s\n", qPrintable(error));
        return 1;
    }
    zarvel::app::prepareApplication(
        QDir(application.applicationDirPath()).filePath(QStringLiteral("data")));
    // The offscreen pointer rests inside the window; keep it away from the widgets.
    QCursor::setPos(-1000, -1000);
    zarvel::app::ZarvelApp app(route);
    app.resize(size);
    app.show();

    int code = 1;
    tk::SettledGrab::Options options;
    options.quiet = kQuiet;
    options.giveUp = kGiveUp;
    tk::SettledGrab::start(&app, options, [&](const QPixmap& shot, bool settled) {
        if (!settled)
            std::fprintf(stderr, "zarvel-capture: loads did not settle; capturing anyway\n");
        if (app.router().location() != route) {
            std::fprintf(stderr, "zarvel-capture: the location is %s, not %s\n",
                         qPrintable(app.router().location()), qPrintable(route));
        }
        code = shot.save(out) ? 0 : 1;
        if (code != 0) std::fprintf(stderr, "zarvel-capture: cannot write %s\n", qPrintable(out));
        application.quit();
    });
    application.exec();
    return code;
}
