// zarvel-booking-sync
//
// One run of the background booking poll, as the scheduler (a systemd user timer,
// Windows Task Scheduler) starts it: loads data/app_background.so beside this
// program (the module's background part: the same handler as app.so's, without
// the interface's libraries, which a run does not need), asks
// its callbackDispatcher for the task handler, runs the handler once on this
// process's event loop, and exits 0 when the handler returned true, 1 otherwise.
// Settings come from the same place as the app's (zarvel.ini and ZARVEL_* variables).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include <chrono>
#include <cstdio>

#include "zarvel/module.h"

namespace {

constexpr const char* kTaskName = "zarvel-booking-sync";
constexpr const char* kInputData = "{}";

int fail(const QString& line) {
    std::fprintf(stderr, "zarvel-booking-sync: %s\n", line.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // With ZARVEL_STARTUP_TRACE=1 the module writes each phase of the run to
    // standard error, timed from here.
    if (qEnvironmentVariableIntValue("ZARVEL_STARTUP_TRACE") == 1)
        qputenv("ZARVEL_STARTUP_TRACE_ORIGIN",
                QByteArray::number(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count()));
    QCoreApplication application(argc, argv);
    if (application.arguments().size() > 1)
        return fail(QStringLiteral(
            "takes no arguments (settings come from zarvel.ini and ZARVEL_* variables)"));

    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("data/app_background.so"));
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("module not found: %1").arg(path));

    QLibrary module(path);
    if (!module.load())
        return fail(QStringLiteral("cannot load module %1: %2").arg(path, module.errorString()));
    auto dispatcher = reinterpret_cast<ZarvelCallbackDispatcher>(
        module.resolve(ZARVEL_CALLBACK_DISPATCHER_SYMBOL));
    if (!dispatcher)
        return fail(QStringLiteral("module %1 has no %2")
                        .arg(path, QLatin1String(ZARVEL_CALLBACK_DISPATCHER_SYMBOL)));
    const ZarvelTaskHandler handler = dispatcher();
    if (!handler) return fail(QStringLiteral("module %1 gave no task handler").arg(path));

    int code = 1;
    QTimer::singleShot(0, &application, [&] {
        code = handler(kTaskName, kInputData) ? 0 : 1;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return code;
}
