#pragma once
// Method and path to handler. Patterns are literal segments, ":name" for any
// one segment, and a last "*" for one or more segments. The path's segments
// are split before they are decoded, so an encoded "/" stays inside its
// segment and never changes which route matches.
#include "http_message.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zs::http {

using Handler = std::function<void(const Request&, Response&)>;

// Where a handler runs: Inline on the connection's own thread, for quick
// answers that never wait for a lock; Blocking on the worker pool, for
// anything that may wait (the database's write lock, password hashing).
enum class Work { Inline, Blocking };

struct Route {
    std::string method;
    std::vector<std::string> segments;
    Handler handler;
    Work work = Work::Blocking;
};

class Router {
public:
    void add(std::string method, std::string_view pattern, Handler handler,
             Work work = Work::Blocking);

    struct Match {
        const Route* route = nullptr;
        std::vector<std::string> params;
        // Without a route: 400 (a segment that does not decode, or decodes
        // to a control byte), 404 (no such path) or 405 (the path exists for
        // the methods in allow).
        int status = 0;
        std::string allow;
    };
    // HEAD is answered by the GET route of the path.
    Match match(std::string_view method, std::string_view rawPath) const;

private:
    std::vector<Route> routes_;
};

}  // namespace zs::http
