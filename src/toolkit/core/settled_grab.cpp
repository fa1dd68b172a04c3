/*
 * Polls a window until its loads settle, then takes one picture and deletes itself. Each check()
 * asks the shared Activity count and the optional ready test, and quietSince_ remembers when both
 * first held.
 */
#include "toolkit/core/settled_grab.h"

#include <QScreen>

#include "toolkit/core/activity.h"

namespace tk {

namespace {
constexpr int kPollMs = 50;
}

void SettledGrab::start(QWidget* window, Options options, Done done) {
    new SettledGrab(window, std::move(options), std::move(done));  // owned by `window`
}

SettledGrab::SettledGrab(QWidget* window, Options options, Done done)
    : QObject(window), window_(window), options_(std::move(options)), done_(std::move(done)) {
    clock_.start();
    connect(&poll_, &QTimer::timeout, this, &SettledGrab::check);
    poll_.start(kPollMs);
}

void SettledGrab::check() {
    const bool quietNow =
        Activity::instance().pending() == 0 && (!options_.ready || options_.ready());
    // One busy poll restarts the spell: quiet since 1000 ms with 600 ms asked settles at the first
    // poll from 1600 ms on.
    if (!quietNow)
        quietSince_ = -1;
    else if (quietSince_ < 0)
        quietSince_ = clock_.elapsed();
    const bool settled =
        quietSince_ >= 0 && clock_.elapsed() - quietSince_ >= options_.quiet.count();
    const bool givenUp = options_.giveUp.count() > 0 && clock_.elapsed() >= options_.giveUp.count();
    if (!settled && !givenUp) return;
    poll_.stop();
    // Moved to the stack, so the callback outlives this object if it deletes the window.
    const Done done = std::move(done_);
    const QPixmap shot = grab();
    deleteLater();
    if (done) done(shot, settled);
}

QPixmap SettledGrab::grab() const {
    if (!window_) return {};
    QWidget* top = window_->window();
    if (options_.source == Source::screen) {
        if (QScreen* screen = top->screen()) return screen->grabWindow(top->winId());
    }
    return window_->grab();
}

}  // namespace tk
