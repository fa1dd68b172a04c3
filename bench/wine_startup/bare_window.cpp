// The floor for zarvel.exe's start under Wine: a bare Qt widget window of the
// app's size, built with the same Qt and started the same way, reporting its
// first painted frame as zarvel.exe does (the peak memory so far), then closing.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Probe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, qApp, [] {
                PROCESS_MEMORY_COUNTERS counters{};
                counters.cb = sizeof(counters);
                const unsigned long long peakKiB =
                    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))
                        ? counters.PeakWorkingSetSize / 1024
                        : 0;
                std::printf("first-frame-peak-kib %llu\n", peakKiB);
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
