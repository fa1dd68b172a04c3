// Work that would stall the UI thread (reading a large reply into records) done
// on a pool thread, its result handed back on the UI thread.
//
//   tk::inBackground<QList<Item>>(
//       context, [body] { return readItems(body); },
//       [](tk::Result<QList<Item>> items) { show(items.get()); });
//
// `work` runs on a pool thread and must touch nothing that the UI thread uses:
// give it copies (Qt's implicitly shared values are fine). Its value, or what it
// threw, reaches `done` from the UI thread's event loop, never inside the call,
// and only while `context` lives (a null context: always). Whatever the outcome,
// the work's result and `done` are destroyed on the UI thread. The work counts as
// activity under way (tk::Activity) until then. (Without a running
// application, as in a tool, both run at once inside the call.)
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "toolkit/core/activity.h"
#include "toolkit/state/result.h"

namespace tk {

namespace state_detail {

// Runs `task` on the pool; `task` then posts its ending to the UI thread through
// postToUiThread.
void startInBackground(std::function<void()> task);
// From a pool thread: `ending` runs on the UI thread from its event loop, or is
// destroyed there unrun when the application is going away.
void postToUiThread(std::function<void()> ending);

template <class T>
struct BackgroundJob {
    std::function<T()> work;
    std::function<void(tk::Result<T>)> done;
    QPointer<QObject> context;
    bool hasContext = false;
    std::optional<tk::Result<T>> result;
    // Counted as work under way (so that "loads have settled" waits for it);
    // made and ended on the UI thread, as the job is.
    ActivityToken activity;
};

}  // namespace state_detail

// After a large value was freed (from any thread): hands the freed pages back
// to the system, on the pool (glibc keeps them otherwise: the list of
// thousands of records freed, and the reply it was read from, would stay in
// the process's memory until reused). Does nothing where that is not needed.
void returnFreedMemory();

template <class T>
void inBackground(QObject* context, std::function<T()> work,
                  std::function<void(tk::Result<T>)> done) {
    auto job = std::make_shared<state_detail::BackgroundJob<T>>();
    job->work = std::move(work);
    job->done = std::move(done);
    job->context = context;
    job->hasContext = context != nullptr;
    // The pool thread holds the job only while it works: it hands its one
    // reference to the UI thread, so the job (and `done`, and the context's
    // guard) end there.
    state_detail::startInBackground([job = std::move(job)]() mutable {
        job->result = tk::Result<T>::capture([&] { return job->work(); });
        job->work = nullptr;
        state_detail::postToUiThread([job = std::move(job)] {
            if (job->hasContext && !job->context) return;
            if (job->done) job->done(std::move(*job->result));
        });
    });
}

// Lets go of `value` on a pool thread: a large value that the UI thread no
// longer needs (the previous list of thousands of records) is freed there
// rather than in the middle of a frame. Safe for values whose parts are
// implicitly shared (Qt's containers and strings count their references
// atomically); the UI thread keeps whatever else still refers to them.
template <class T>
void releaseInBackground(T value) {
    auto held = std::make_shared<std::optional<T>>(std::move(value));
    state_detail::startInBackground([held] {
        held->reset();
        returnFreedMemory();
    });
}

}  // namespace tk
