// zarvel-server with one more route that only the benchmark needs:
// GET /bench/fixed-reply?bytes=N answers N bytes of JSON made from nothing.
// It is the floor for the feed: the same server, TLS and connection
// handling, without any work behind the reply.
#include "http_util.h"
#include "server_process.h"

#include <algorithm>
#include <string>

int main(int argc, char** argv) {
    zs::ServerHooks hooks;
    hooks.extraRoutes = [](httplib::Server& server) {
        server.Get("/bench/fixed-reply", [](const httplib::Request& req, httplib::Response& res) {
            constexpr size_t kFrame = 11;  // {"data":""}
            size_t bytes = 46 * 1024;
            if (req.has_param("bytes")) {
                const auto asked = zs::http::parseId(req.get_param_value("bytes"));
                if (asked) bytes = static_cast<size_t>(*asked);
            }
            bytes = std::clamp<size_t>(bytes, kFrame, 1 << 20);
            std::string body = "{\"data\":\"";
            body.append(bytes - kFrame, 'x');
            body += "\"}";
            res.set_content(std::move(body), "application/json; charset=utf-8");
        });
    };
    return zs::runServerProcess(argc, argv, hooks);
}
