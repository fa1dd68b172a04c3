// The widgets that took the keyboard focus while one of these lives, in order:
// what a screen reader is told as "the focus is here now", and speaks. Qt
// sends its accessibility focus event with each focus change while a reader
// listens; offscreen no platform accessibility is active to turn those events
// on, so the focus changes themselves are watched.
//
//   FocusEvents heard([&](QWidget* to) { midway |= router.isTransitionRunning(); });
//   ... heard.widgets.last() == title
#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zarvel::testing {

class FocusEvents : public QObject {
public:
    // `onEach` runs as each widget takes the focus, to look at the screen then.
    explicit FocusEvents(std::function<void(QWidget*)> onEach = {}) : onEach_(std::move(onEach)) {
        qApp->installEventFilter(this);
    }
    ~FocusEvents() override { qApp->removeEventFilter(this); }

    QList<QPointer<QWidget>> widgets;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            widgets << widget;
            if (onEach_) onEach_(widget);
        }
        return false;
    }

private:
    std::function<void(QWidget*)> onEach_;
};

}  // namespace zarvel::testing
