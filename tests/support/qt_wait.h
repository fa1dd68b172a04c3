// Waits on Qt's event loop in tests.
#pragma once

#include <QTest>

namespace zarvel::testing {

// Runs the event loop until `done()` holds or `ms` pass; returns done().
template <class F>
bool waitUntil(F&& done, int ms = 10000) {
    return QTest::qWaitFor(std::forward<F>(done), ms);
}

// Runs the event loop for `ms`.
inline void spin(int ms) {
    QTest::qWait(ms);
}

}  // namespace zarvel::testing
