// User::fromJson on any JSON document: what it read survives toJson and a second
// reading unchanged, and the avatar letters are at most two characters.
#include "app/models/record_error.h"
#include "app/models/user.h"
#include "fuzz_check.h"

using namespace zarvel::app;
using zarvel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = zarvel::fuzz::parseJson(data, size);
    if (!json) return 0;
    User user;
    try {
        user = User::fromJson(*json);
    } catch (const RecordError&) {
        return 0;
    }
    const QString initials = user.initials();
    require(!initials.isEmpty() && initials.size() <= 4, "initials are one or two letters",
            qPrintable(initials));
    const nlohmann::json written = user.toJson();
    (void)written.dump();
    try {
        const User again = User::fromJson(written);
        require(again.id == user.id && again.name == user.name && again.email == user.email &&
                    again.phone == user.phone && again.avatarUrl == user.avatarUrl &&
                    again.role == user.role,
                "a user reads back as written", qPrintable(user.id));
    } catch (const RecordError& error) {
        require(false, "toJson gives a readable user", error.what());
    }
    return 0;
}
