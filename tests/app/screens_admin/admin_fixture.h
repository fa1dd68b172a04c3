// The administration screens against a loopback backend with fixed replies,
// a gate that holds a reply, and what their keyboard tests walk.
#pragma once

#include <QAccessible>
#include <QApplication>

#include <condition_variable>
#include <mutex>

#include "screen_fixture.h"

void PrintTo(const QString& text, std::ostream* os);

namespace zarvel::testing {

// Holds a reply on the server's thread until the test lets it go.
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class AdminTest : public LoopbackScreenFixture {
protected:
    void SetUp() override {
        startBackend();
        app::Config config;
        config.siteRoot = server.root();
        app::Config::setCurrent(config);
    }
    void TearDown() override {
        gate.open();
        LoopbackScreenFixture::TearDown();
    }

    Gate gate;
};

// The widgets that Tab visits from `root`'s window, in order, starting after
// the focus widget; stops when it comes back round.
inline QList<QWidget*> tabChain(QWidget* start, int limit = 80) {
    QList<QWidget*> chain;
    start->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(start->window())) return chain;
    start->setFocus(Qt::TabFocusReason);
    QWidget* first = QApplication::focusWidget();
    if (!first) return chain;
    chain.append(first);
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first) break;
        chain.append(now);
    }
    return chain;
}

// Every visible control under `root` that takes the keyboard has a role and a
// name a screen reader can say. Returns the ones that do not.
inline QStringList unnamedControls(QWidget* root) {
    QStringList missing;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const bool named = face && !face->text(QAccessible::Name).trimmed().isEmpty();
        const bool roled = face && face->role() != QAccessible::NoRole;
        if (!named || !roled)
            missing
                << QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), w->objectName());
    }
    return missing;
}

}  // namespace zarvel::testing
