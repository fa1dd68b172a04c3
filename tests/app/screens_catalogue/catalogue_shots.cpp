// catalogue-shots ROUTE OUT.png WIDTH HEIGHT
//
// Renders one route with the application's own settings (ZARVEL_API_BASE_URL,
// ZARVEL_SITE_ROOT, ZARVEL_CA_FILE) once its loads have settled: for looking at
// the catalogue screens with the reference server's demo data.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

#include "app/main.h"
#include "app/zarvel_app.h"
#include "toolkit/core/activity.h"
#include "toolkit/core/motion.h"

// Shows the application at one route, polls until its pending activity has died down, then grabs
// the window into the image file and quits. Settings and services are set up before the window is
// created, and a settings problem is printed without stopping the run. The exit code is 2 for a
// wrong argument count, 1 when the image cannot be saved and 0 otherwise.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: catalogue-shots ROUTE OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    tk::motion::setScale(0);
    zarvel::app::prepareApplication(QDir(application.applicationDirPath()).filePath(QStringLiteral("data")));
    const QString problem = zarvel::app::loadSettings();
    if (!problem.isEmpty()) std::fprintf(stderr, "settings: %s\n", qPrintable(problem));
    zarvel::app::registerAppServices();
    zarvel::app::ZarvelApp app(args.at(0));
    app.resize(args.at(2).toInt(), args.at(3).toInt());
    app.show();
    QElapsedTimer clock;
    clock.start();
    qint64 quietSince = -1;
    QTimer poll;
    int code = 1;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool busy = tk::Activity::instance().pending() > 0;
        if (busy) quietSince = -1;
        else if (quietSince < 0) quietSince = clock.elapsed();
        // Waits for 600 ms without activity: quiet from 1000 ms on means a grab at the first tick
        // from 1600 ms. New activity restarts the count, and after 20 seconds the grab happens
        // regardless.
        if ((quietSince < 0 || clock.elapsed() - quietSince < 600) && clock.elapsed() < 20000) return;
        poll.stop();
        code = app.grab().save(args.at(1)) ? 0 : 1;
        application.quit();
    });
    poll.start(50);
    application.exec();
    return code;
}
