// "server_time" chains polls across a restart, also when the clock has
// stepped back meanwhile: every change is announced once.
#include "clock.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zt;

namespace {

// The reply is a temporary, and looping over a reference into it would read freed memory. Wrapping
// the list in Json(...) makes a copy that lives as long as the loop. An empty string means no unit
// is available.
std::string availableUnit(Client& c) {
    for (const Json& u : Json(c.get("public/app-properties?type=all&limit=60").json["data"]))
        if (u["status"] == "available") return std::to_string(u["id"].get<int>());
    return {};
}

std::vector<std::string> statuses(const Reply& poll) {
    std::vector<std::string> out;
    for (const Json& u : poll.json["data"]["updates"]) out.push_back(u["status"]);
    return out;
}

}  // namespace

TEST(BookingCursor, ChangesAreAnnouncedOnceAcrossARestartWithTheClockSteppedBack) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string dir =
        std::filesystem::temp_directory_path() / ("zarvel-cursor-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ClockShift clock;
    // Declared outside the block because the second server needs them: the user's token must
    // survive the restart, as must the booking and the cursor.
    std::string user, bookingId, since;
    {
        // The block ends this server's life before another opens the same data folder.
        InProcessServer server;
        ASSERT_TRUE(server.start({.dataDir = dir}));
        Client c(server.port(), server.caFile());
        user = c.post("auth/register", Json{{"name", "زائر المتابعة"},
                                            {"email", "cursor@example.com"},
                                            {"password", "secret-pass"}})
                   .json["token"];
        const std::string admin = c.login(kAdminEmail, kAdminPassword).json["token"];
        Reply booked = c.post(
            "bookings",
            Json{{"property_id", availableUnit(c)}, {"date", dateFromToday(3)}, {"time", "10:00"}},
            user);
        ASSERT_EQ(booked.status, 201) << booked.body;
        bookingId = std::to_string(booked.json["data"]["id"].get<int>());
        ASSERT_EQ(c.post("bookings/" + bookingId + "/confirm", std::string("{}"), admin).status,
                  200);

        Reply poll = c.post("push/booking-updates", Json{{"since", "2020-01-01T00:00:00"}}, user);
        // Only the confirmation is listed; creating the booking is not a change.
        EXPECT_EQ(statuses(poll), std::vector<std::string>{"confirmed"});
        since = poll.json["data"]["server_time"];
    }

    // The machine's clock is set an hour back before the server comes up again.
    clock.set(-60 * kMinuteMs);
    InProcessServer server;
    ASSERT_TRUE(server.start({.dataDir = dir}));
    Client c(server.port(), server.caFile());
    const std::string admin = c.login(kAdminEmail, kAdminPassword).json["token"];
    // If the first poll was at 12:00, this completion happens at about 11:00 by the shifted clock.
    // Stamped with that time alone, it would lie before the cursor and the next poll would miss
    // it.
    ASSERT_EQ(c.post("bookings/" + bookingId + "/complete", std::string("{}"), admin).status, 200);

    Reply poll = c.post("push/booking-updates", Json{{"since", since}}, user);
    ASSERT_EQ(poll.status, 200) << poll.body;
    EXPECT_EQ(statuses(poll), std::vector<std::string>{"completed"});
    const std::string next = poll.json["data"]["server_time"];
    // The cursor may stand still but must not move back, or changes already announced would be
    // sent again.
    EXPECT_GE(*zs::clock::parseIsoMicros(next), *zs::clock::parseIsoMicros(since));
    EXPECT_TRUE(statuses(c.post("push/booking-updates", Json{{"since", next}}, user)).empty());
    // Stopped by hand so that the server no longer uses the folder when it is deleted.
    server.stop();
    std::filesystem::remove_all(dir);
}
