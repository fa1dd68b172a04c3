#include "toolkit/state/background.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tk::state_detail {

namespace {

// Lives on the UI thread as a child of the application, so it goes when the
// application does; it waits for its pool first, so no pool thread ever posts
// to it once it is gone.
class Dispatcher : public QObject {
public:
    explicit Dispatcher(QObject* parent) : QObject(parent) {
        // Reading replies is the only work here; two threads keep a large reply
        // from holding up a small one without taking the machine.
        pool_.setMaxThreadCount(2);
        pool_.setExpiryTimeout(30000);
    }
    ~Dispatcher() override {
        pool_.clear();
        pool_.waitForDone();
        current = nullptr;
    }

    QThreadPool pool_;
    static inline Dispatcher* current = nullptr;
};

Dispatcher* dispatcher() {
    if (Dispatcher::current) return Dispatcher::current;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return nullptr;
    Dispatcher::current = new Dispatcher(application);
    return Dispatcher::current;
}

// Where a task run inline (no application to post to) leaves its ending.
thread_local std::function<void()>* inlineEnding = nullptr;

}  // namespace

void startInBackground(std::function<void()> task) {
    if (Dispatcher* target = dispatcher()) {
        target->pool_.start(std::move(task));
        return;
    }
    // No application (or not on its thread): no event loop to come back through,
    // so the task and its ending run here, in order.
    std::function<void()> ending;
    inlineEnding = &ending;
    task();
    inlineEnding = nullptr;
    if (ending) ending();
}

void postToUiThread(std::function<void()> ending) {
    if (inlineEnding) {
        *inlineEnding = std::move(ending);
        return;
    }
    // The dispatcher outlives every task of its pool (it waits for them), so it
    // is there to receive this.
    QMetaObject::invokeMethod(Dispatcher::current, std::move(ending), Qt::QueuedConnection);
}

}  // namespace tk::state_detail

namespace tk {

namespace {

// How long after a large free its pages are handed back.
constexpr std::chrono::milliseconds kTrimDelay{1000};

}  // namespace

void returnFreedMemory() {
#if defined(__GLIBC__)
    // A pass of its own on the pool a moment later: it walks the whole heap
    // and holds each part while it does, so it waits until the UI thread has
    // shown what the freeing made way for. Requests made before it starts
    // share it.
    static std::atomic<bool> queued{false};
    if (queued.exchange(true)) return;
    auto trim = [] {
        state_detail::startInBackground([] {
            queued = false;
            malloc_trim(0);
        });
    };
    auto* target = state_detail::Dispatcher::current;
    if (!target) {
        trim();
        return;
    }
    QMetaObject::invokeMethod(
        target, [target, trim] { QTimer::singleShot(kTrimDelay, target, trim); },
        Qt::QueuedConnection);
#endif
}

}  // namespace tk
