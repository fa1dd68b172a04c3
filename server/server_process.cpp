#include "server_process.h"

#include "settings.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace zs {

int runServerProcess(int argc, char** argv, const ServerHooks& hooks) {
    std::string error;
    auto settings = parseSettings(argc, argv, error);
    if (!settings) {
        std::fprintf(stderr, "zarvel-server: %s\n%s", error.c_str(), usageText());
        return 2;
    }

    // Block the stop signals before any thread starts, then take them on a
    // thread of our own: the server is stopped from ordinary code, not from
    // a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    ServerApp app(std::move(*settings));
    std::atomic<bool> finished{false};
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        // The signal may come before the server accepts connections, when a
        // single stop would be lost: repeat until run() has returned.
        while (!finished.load()) {
            app.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    const int rc = app.run(hooks);
    finished.store(true);
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return rc;
}

}  // namespace zs
