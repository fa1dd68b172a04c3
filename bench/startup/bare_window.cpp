// The floor for the start-up benchmark: a bare Qt widget window of the app's size,
// started the same way, reporting its first painted frame the same way.
#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#endif

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {
// The process's peak resident memory so far (VmHWM; the peak working set on
// Windows), in KiB; 0 where unknown.
long peakResidentKiB() {
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return long(counters.PeakWorkingSetSize / 1024);
#else
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    }
    std::fclose(status);
    return kib;
#endif
}

class Probe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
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
    bool reported_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.move(10, 10);
    window.resize(1280, 720);
    Probe probe;
    window.installEventFilter(&probe);
    window.show();
    return application.exec();
}
