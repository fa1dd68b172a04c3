// The first screen ("/splash"): the brand on a gradient while a saved sign-in is
// restored, then the main tab of the home shell.
//
//   first shown -> 1500 ms ease-in fade of the whole content
//               -> 2 s later, if still shown: tryAutoLogin (result not looked at)
//               -> if still shown: go to "/home/main"
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;
class QTimer;

namespace tk {
class ProgressRing;
}

namespace zarvel::app {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    // What the sequence calls out to; the defaults use the session and the router.
    struct Sequence {
        // Restores a saved sign-in; `done` runs when it has finished (never after
        // `context` is gone).
        std::function<void(QObject* context, std::function<void()> done)> restoreSession;
        // Leaves the splash screen for the home shell.
        std::function<void(QWidget* splash)> goHome;
        static constexpr int kDelayMs = 2000;  // before the session is restored
        int delayMs = kDelayMs;
    };
    static Sequence defaultSequence();

    explicit SplashScreen(QWidget* parent = nullptr);
    explicit SplashScreen(Sequence sequence, QWidget* parent = nullptr);
    ~SplashScreen() override;

    // 0..1 progress of the fade-in.
    qreal fade() const { return fade_; }
    // Whether the content fades in (animations on): the first frame then shows
    // the backdrop alone, and no text.
    static bool fadesIn();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void start();
    void afterDelay();
    QRectF contentRect() const;
    void placeRing();

    Sequence sequence_;
    bool started_ = false;
    bool ringPlaced_ = false;
    qreal fade_ = 0;
    QVariantAnimation* fadeAnimation_ = nullptr;
    QTimer* delay_ = nullptr;
    tk::ProgressRing* ring_ = nullptr;
};

}  // namespace zarvel::app
