// The background poll's reply: its shape, the server time it stores, and the
// message of every update it announces.
#include "app/services/booking_sync_service.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    if (!json) return 0;
    // There is no try block here: readReply has to report a bad shape through valid, and an
    // exception would count as a crash.
    const SyncReply reply = BookingSyncService::readReply(*json);
    if (!reply.valid) {
        require(reply.updates.is_null() && !reply.serverTime, "a refused reply yields nothing");
        return 0;
    }
    if (reply.serverTime) require(!reply.serverTime->isEmpty(), "a stored time is never empty");
    // A valid reply with null updates means there is nothing to announce. An empty list must not
    // appear in its place, as the next check insists.
    if (reply.updates.is_null()) return 0;
    require(reply.updates.is_array() && !reply.updates.empty(), "updates are a non-empty list");
    for (const nlohmann::json& update : reply.updates) {
        const std::optional<SyncMessage> message = BookingSyncService::updateMessage(update);
        // Holds both ways: an object without a message fails, and so does a message made from a
        // number, string or other non-object.
        require(message.has_value() == update.is_object(), "objects, and only they, are announced");
        if (!message) continue;
        require(!message->title.isEmpty(), "a notification has a title");
        require(message->body.startsWith(QStringLiteral("حجز ")), "a body names the booking",
                qPrintable(message->body));
    }
    return 0;
}
