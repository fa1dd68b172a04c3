// zarvel on Linux: owns the process and the window, starts the engine on
// data/app.so, registers the platform services, and shows the window once the
// module has drawn its first frame.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "zarvel/engine.hpp"
#include "zarvel/module.h"

namespace {

constexpr int kOriginX = 10;
constexpr int kOriginY = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Resident memory in MiB.
double residentMiB() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? double(resident) * 4096.0 / (1024.0 * 1024.0) : 0;
}

// The process's peak resident memory so far (VmHWM), in KiB; 0 where unknown.
long peakResidentKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    }
    std::fclose(status);
    return kib;
}

// With ZARVEL_STARTUP_TRACE=1, each start-up phase goes to standard error with
// its time since main began; the module's phases (written by the toolkit's
// trace) are timed from the same origin, which main hands over through the
// environment.
class StartupTrace {
public:
    StartupTrace() : on_(qEnvironmentVariableIntValue("ZARVEL_STARTUP_TRACE") == 1) {
        if (on_) qputenv("ZARVEL_STARTUP_TRACE_ORIGIN", QByteArray::number(origin_));
    }
    void mark(const char* phase) {
        if (!on_) return;
        const qint64 now = monotonicNs();
        std::fprintf(stderr, "startup %8.1f ms  (+%6.1f)  %6.1f MiB  %s\n",
                     double(now - origin_) / 1e6, double(now - previous_) / 1e6, residentMiB(),
                     phase);
        std::fflush(stderr);
        previous_ = now;
    }

private:
    bool on_;
    qint64 origin_ = monotonicNs();
    qint64 previous_ = origin_;
};

StartupTrace& startupTrace() {
    static StartupTrace trace;
    return trace;
}

bool hasDisplay() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// The host's arguments for the module, without the program path.
std::vector<std::string> collectArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

// Each platform service's registration function receives the registrar for its
// name. Services are published here as the features that use them arrive.
using Registration = void (*)(ZarvelRegistrarRef);
struct ServiceRegistration {
    const char* name;
    Registration registerService;
};
constexpr ServiceRegistration kPlatformServices[] = {
    {ZARVEL_SERVICE_SECURE_STORAGE, nullptr},
    {ZARVEL_SERVICE_URL_LAUNCHER, nullptr},
};

void registerPlatformServices(zarvel::Engine& engine) {
    for (const auto& service : kPlatformServices) {
        if (!service.registerService) continue;
        service.registerService(engine.registrarForService(service.name));
    }
}

// For the start-up benchmark (ZARVEL_BENCH_FIRST_FRAME set): once the shown
// window has painted, print the monotonic time and the peak memory so far, and
// quit. The window it watches
// owns it, so it goes (and stops filtering) with the window.
class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QWidget* window) : QObject(window), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !reported_ && widget && widget->window() == window_ &&
            window_->isVisible()) {
            reported_ = true;
            QTimer::singleShot(0, qApp, [] {
                // Once the paint has finished: the frame's memory is counted.
                const long peakKiB = peakResidentKiB();
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first-frame-monotonic-ns %lld\nfirst-frame-peak-kib %ld\n",
                            static_cast<long long>(std::chrono::nanoseconds(now).count()), peakKiB);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    bool reported_ = false;
};

void revealWindow(void* window) {
    auto* widget = static_cast<QWidget*>(window);
    startupTrace().mark("host: first frame ready, window shown next");
    if (qEnvironmentVariableIsSet("ZARVEL_BENCH_FIRST_FRAME")) {
        qApp->installEventFilter(new FirstFrameProbe(widget));
    }
    widget->showNormal();
    widget->raise();
    widget->activateWindow();
}

}  // namespace

int main(int argc, char** argv) {
    startupTrace().mark("host: main");
    if (!hasDisplay()) {
        std::fprintf(stderr, "zarvel: no display to open the window on (DISPLAY is not set)\n");
        return 1;
    }
    const std::vector<std::string> arguments = collectArguments(argc, argv);
    QApplication application(argc, argv);
    startupTrace().mark("host: application and display connection");

    zarvel::EngineProject project("data", "data/app.so");
    project.setEntrypointArguments(arguments);

    QWidget window;
    window.setWindowTitle(QStringLiteral("zarvel"));
    window.move(kOriginX, kOriginY);
    window.resize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);

    auto controller = std::make_unique<zarvel::ViewController>(kWidth, kHeight, project);
    zarvel::Engine* engine = controller->engine();
    auto* view = static_cast<QWidget*>(controller->nativeView());
    if (!engine || !view) {
        // The engine layer has said what is missing on standard error.
        return 1;
    }
    startupTrace().mark("host: engine, module loaded and started");
    registerPlatformServices(*engine);
    layout->addWidget(view);
    view->setFocus();
    // The window stays hidden until the first frame, so no empty window flashes.
    engine->setNextFrameCallback(&revealWindow, &window);
    controller->forceRedraw();
    startupTrace().mark("host: first frame requested");

    const int code = application.exec();
    layout->removeWidget(view);
    view->setParent(nullptr);
    controller.reset();  // shuts the engine down and frees the view
    return code == 0 ? 0 : 1;
}
