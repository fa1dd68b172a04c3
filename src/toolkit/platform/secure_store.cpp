/*
 * Provides the delayed callback shared by the stores and a store that lives in a hash. The memory
 * store does its work during the call and posts only the answer, so a read issued right after a
 * write already sees the new value.
 */
#include "toolkit/platform/secure_store.h"

#include <QPointer>
#include <QTimer>

namespace tk::platform {

void SecureStore::post(QObject* context, std::function<void()> call) {
    QPointer<QObject> guard = context;
    const bool hasContext = context != nullptr;
    QTimer::singleShot(0, [guard, hasContext, call = std::move(call)] {
        // A null guard alone is ambiguous: hasContext separates a destroyed context from one never
        // given.
        if (hasContext && !guard) return;
        call();
    });
}

std::optional<QString> MemorySecureStore::value(const QString& key) const {
    if (auto it = values_.constFind(key); it != values_.constEnd()) return *it;
    return std::nullopt;
}

void MemorySecureStore::read(const QString& key, QObject* context, ReadDone done) {
    // The value is captured now, so a write made before the callback runs does not change this
    // answer.
    post(context, [done = std::move(done), value = value(key)] {
        if (done) done(tk::Result<std::optional<QString>>::success(value));
    });
}

void MemorySecureStore::write(const QString& key, const QString& value, QObject* context,
                              WriteDone done) {
    set(key, value);
    post(context, [done = std::move(done)] {
        if (done) done(tk::Result<void>::success());
    });
}

void MemorySecureStore::remove(const QString& key, QObject* context, WriteDone done) {
    erase(key);
    post(context, [done = std::move(done)] {
        if (done) done(tk::Result<void>::success());
    });
}

}  // namespace tk::platform
