// Shared set-up of the administration screen tests: a loopback backend with
// fixed replies, the shared API client aimed at it, and a router showing the
// route under test at a given size.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/config/config.h"
#include "app/router/app_router.h"
#include "app/services/api_service.h"
#include "loopback_server.h"
#include "qt_wait.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/routing/router.h"
#include "toolkit/state/provider.h"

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

class AdminTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        app::ApiOptions options;
        options.baseUrl = server.baseUrl();
        options.connectTimeout = std::chrono::milliseconds(10000);
        options.receiveTimeout = std::chrono::milliseconds(10000);
        options.store = std::make_shared<tk::platform::MemorySecureStore>();
        app::ApiService::setInstance(std::make_unique<app::ApiService>(std::move(options)));
        app::Config config;
        config.siteRoot = server.root();
        app::Config::setCurrent(config);
    }
    void TearDown() override {
        gate.open();
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tk::clearAllSources();
    }

    tk::Router& open(const QString& location, QSize size = {420, 860}) {
        router = std::make_unique<tk::Router>(app::appRouteTable(), location);
        router->resize(size);
        router->show();
        return *router;
    }
    QWidget* screen() const {
        return router->currentInnerPage() ? router->currentInnerPage() : router->currentPage();
    }
    template <class W>
    W* screenAs() const {
        return qobject_cast<W*>(screen());
    }

    // The JSON bodies the backend received for METHOD path, in order.
    std::vector<std::string> rawBodies(const std::string& method, const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            if (request.method == method && request.path == path) out.push_back(request.body);
        return out;
    }

    // Applies pending layouts, as the next frame would, before pointing at rows
    // that were just added.
    static void layOut() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

    static void press(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    LoopbackServer server;
    Gate gate;
    std::unique_ptr<tk::Router> router;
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
