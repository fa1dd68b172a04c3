// The loads of the sources that a periodic check revisits (the station list, the
// map points, the bookings): a GET that tells "nothing changed" without reading
// anything, and reads what did change on a pool thread.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

#include "app/services/api_service.h"
#include "toolkit/net/http_client.h"
#include "toolkit/state/background.h"
#include "toolkit/state/provider.h"
#include "toolkit/state/result.h"

namespace zarvel::app {

// A reply this long has its memory handed back once it is read.
constexpr qsizetype kLargeBody = 1024 * 1024;

// The tag a reply gives its value: the server's entity tag, or else a digest of
// its bytes. Empty for a failed request.
QByteArray replyTag(const tk::Result<tk::net::HttpResponse>& reply);

// GET `path` for a tagged source (tk::Provider's tagged loader), `tag` being the
// tag of the value shown. The request is conditional when that tag is the
// server's; a 304, or a reply that carries the same tag, answers "unchanged".
// Anything else (failures included) is read by `read` on a pool thread, so it
// must use nothing but the reply it is given (which it may empty as it goes, to
// let a long body go early); the value's tag is the reply's.
template <class T>
void taggedGet(const QString& path, QObject* context, const QByteArray& tag,
               std::function<T(tk::Result<tk::net::HttpResponse>&)> read,
               std::function<void(tk::Result<tk::Tagged<T>>)> done) {
    QPointer<QObject> guard = context;
    ApiService::instance().getDeferred(
        path, context,
        [guard, tag, read = std::move(read),
         done = std::move(done)](tk::Result<tk::net::HttpResponse> reply) mutable {
            if (reply.ok() && reply.get().notModified) {
                done(tk::Result<tk::Tagged<T>>::success(tk::Tagged<T>::unchanged()));
                return;
            }
            if (!guard) return;
            tk::inBackground<tk::Tagged<T>>(
                guard.data(),
                [tag, reply = std::move(reply), read = std::move(read)]() mutable {
                    QByteArray replied = replyTag(reply);
                    if (!replied.isEmpty() && replied == tag) return tk::Tagged<T>::unchanged();
                    const qsizetype readSize = reply.ok() ? reply.get().body.size() : 0;
                    T value = read(reply);
                    // The body is let go as soon as it is read, and a long one's
                    // pages are handed back at once.
                    if (reply.ok()) {
                        const bool large = readSize > kLargeBody;
                        reply.get().body = QByteArray();
                        if (large) tk::returnFreedMemory();
                    }
                    return tk::Tagged<T>::fresh(std::move(value), std::move(replied));
                },
                std::move(done));
        },
        tag);
}

}  // namespace zarvel::app
