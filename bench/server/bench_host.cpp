// zarvel-server with one more route that only the benchmark needs:
// GET /bench/fixed-reply?bytes=N answers N bytes of JSON made from nothing.
// It is the floor for the feed: the same server, TLS and connection
// handling, without any work behind the reply.
#include "http_util.h"
#include "server_process.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// The reply for a size, built once: answering it costs what answering a
// stored reply costs, and nothing more.
std::shared_ptr<const std::string> fixedReply(size_t bytes) {
    constexpr size_t kFrame = 11;  // {"data":""}
    static std::mutex mutex;
    static std::map<size_t, std::shared_ptr<const std::string>> replies;
    bytes = std::clamp<size_t>(bytes, kFrame, 1 << 20);
    std::lock_guard lock(mutex);
    auto& reply = replies[bytes];
    if (!reply) {
        std::string body = "{\"data\":\"";
        body.append(bytes - kFrame, 'x');
        body += "\"}";
        reply = std::make_shared<const std::string>(std::move(body));
    }
    return reply;
}

}  // namespace

int main(int argc, char** argv) {
    zs::ServerHooks hooks;
    hooks.extraRoutes = [](zs::http::Router& router) {
        router.add(
            "GET", "/bench/fixed-reply",
            [](const zs::http::Request& req, zs::http::Response& res) {
                size_t bytes = 46 * 1024;
                if (const auto asked = zs::http::parseId(req.queryValue("bytes").value_or("")))
                    bytes = static_cast<size_t>(*asked);
                zs::http::sendShared(res, 200, fixedReply(bytes));
            },
            zs::http::Work::Inline);
    };
    return zs::runServerProcess(argc, argv, hooks);
}
