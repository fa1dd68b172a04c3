// "Wait until the loads have settled, then grab": a picture of a window whose
// screens load over the network, taken once no work counted by tk::Activity
// (requests, picture loads) has been under way for a quiet spell. For screenshot
// tools and headless runs.
//
//   tk::SettledGrab::Options options;
//   options.ready = [&] { return router.location() == "/home/main"; };
//   tk::SettledGrab::start(&window, options, [](const QPixmap& shot, bool settled) {
//       shot.save("home.png");
//   });
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace tk {

class SettledGrab : public QObject {
    Q_OBJECT
public:
    enum class Source {
        render,  // the widget painted into a picture (any platform, offscreen too)
        screen,  // the window's pixels as the screen shows them
    };
    struct Options {
        // No work under way for this long counts as settled.
        std::chrono::milliseconds quiet{600};
        // Grab anyway after this long (`settled` is then false); 0 waits for ever.
        std::chrono::milliseconds giveUp{0};
        // Must hold as well, for example "the route is shown".
        std::function<bool()> ready;
        Source source = Source::render;
    };
    using Done = std::function<void(const QPixmap& shot, bool settled)>;

    // Watches from now on; `done` runs once, from the event loop. The watch
    // belongs to `window` and ends with it.
    static void start(QWidget* window, Options options, Done done);

private:
    SettledGrab(QWidget* window, Options options, Done done);
    void check();
    QPixmap grab() const;

    QPointer<QWidget> window_;
    Options options_;
    Done done_;
    QTimer poll_;
    QElapsedTimer clock_;
    qint64 quietSince_ = -1;
};

}  // namespace tk
