/*
 * Puts the booking endpoints under load from ten threads and then checks the records the threads
 * kept against what the server reports. Four threads book, two act as staff and four poll, each
 * over its own connection to the shared server. They write what they saw into maps under one
 * mutex, and a counter of finished visitors tells the staff and polling loops when to make their
 * last pass. After the join, one more poll per visitor closes the chain, which is then compared
 * with a single poll over the whole period.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace zt;

// Several visitors book while two staff members act on whatever is pending
// and each visitor polls for changes with the server's own "server_time".
// Afterwards every booking and every change is there exactly once.
TEST(Concurrency, BookingsAndActionsFromManyClientsAtOnce) {
    constexpr int kVisitors = 4, kBookingsEach = 12;
    std::vector<std::string> tokens;
    for (int i = 0; i < kVisitors; ++i) tokens.push_back(Shared::newUserToken("crowd"));
    const std::string admin = Shared::adminToken(), manager = Shared::managerToken();
    const int port = Shared::server().port();
    const std::string ca = Shared::server().caFile();

    std::string unit;
    {
        Client c = Shared::client();
        // Keeps the last available unit of the feed. All visitors book this same unit, so their
        // requests compete for the same rows.
        for (const Json& u : Json(c.get("public/app-properties?type=all&limit=60").json["data"]))
            if (u["status"] == "available") unit = std::to_string(u["id"].get<int>());
    }
    // The first poll is made just for its "server_time", so the chain starts from the server's
    // clock and not from that of the test. The early date is merely a valid value to send.
    const std::string since0 =
        Shared::client()
            .post("push/booking-updates", Json{{"since", "2020-01-01T00:00:00"}}, tokens[0])
            .json["data"]["server_time"];

    // Guards the four maps below; the two counters are atomic and need no lock. Requests are sent
    // without holding it, so the threads really do overlap on the server.
    std::mutex m;
    std::map<std::string, std::set<std::int64_t>> created;   // token -> booking ids
    std::map<std::int64_t, std::vector<std::string>> acted;  // booking id -> statuses set by staff
    std::map<std::string, std::vector<std::pair<std::int64_t, std::string>>>
        polled;  // token -> (update id, status)
    std::map<std::string, std::string> lastSince;
    std::atomic<int> visitorsDone{0};
    std::atomic<int> failures{0};

    std::vector<std::thread> threads;
    for (int v = 0; v < kVisitors; ++v) {
        threads.emplace_back([&, v] {
            Client c(port, ca);
            for (int i = 0; i < kBookingsEach; ++i) {
                // With i from 0 to 11 the dates run from 1 to 12 days ahead, and each visitor asks
                // for the same ones at the same hour. All of them must get a 201, so sharing a
                // slot is expected to be allowed.
                Reply r = c.post("bookings",
                                 Json{{"property_id", unit},
                                      {"date", dateFromToday(1 + i % 20)},
                                      {"time", "10:00"}},
                                 tokens[v]);
                if (r.status != 201) {
                    ++failures;
                    continue;
                }
                std::lock_guard lock(m);
                created[tokens[v]].insert(r.json["data"]["id"].get<std::int64_t>());
            }
            // Reached even after failed bookings, because continue skips just the one round. If a
            // visitor didn't count itself here, the staff and polling loops would not end.
            ++visitorsDone;
        });
    }
    for (const std::string& staff : {admin, manager}) {
        threads.emplace_back([&, staff] {
            Client c(port, ca);
            bool last = false;
            while (!last) {
                // Read before the list is fetched. Once it is true all bookings exist, so the list
                // that follows holds every one of them and this last pass can miss none. Reading
                // it after the fetch could end the loop on a list that lacks the newest bookings.
                last = visitorsDone.load() == kVisitors;
                Reply list = c.get("admin/app-bookings", staff);
                for (const Json& b : list.json["data"]) {
                    const std::string status = b["status"];
                    // One step per pass: a pending booking is confirmed, and a later pass
                    // completes it. A booking confirmed in the last pass may therefore stay
                    // "confirmed".
                    const char* action = status == "pending"     ? "confirm"
                                         : status == "confirmed" ? "complete"
                                                                 : nullptr;
                    if (!action) continue;
                    const auto id = b["id"].get<std::int64_t>();
                    Reply r = c.post("bookings/" + std::to_string(id) + "/" + action,
                                     std::string("{}"), staff);
                    if (r.status == 200) {
                        std::lock_guard lock(m);
                        acted[id].push_back(r.json["data"]["status"]);
                    } else if (r.status != 422) {  // 422: the other staff member was first
                        ++failures;
                    }
                }
            }
        });
    }
    for (int v = 0; v < kVisitors; ++v) {
        threads.emplace_back([&, v] {
            Client c(port, ca);
            std::string since = since0;
            for (bool last = false; !last;) {
                // Same order as in the staff loop: the flag first, then a full poll. Staff may
                // still be acting after that poll, and the closing poll below picks up those
                // changes.
                last = visitorsDone.load() == kVisitors;
                Reply r = c.post("push/booking-updates", Json{{"since", since}}, tokens[v]);
                if (r.status != 200) {
                    ++failures;
                    break;
                }
                std::lock_guard lock(m);
                for (const Json& u : r.json["data"]["updates"])
                    polled[tokens[v]].emplace_back(u["id"].get<std::int64_t>(),
                                                   u["status"].get<std::string>());
                // The next poll starts at the moment the server gave for this one, so consecutive
                // periods join without a gap or an overlap.
                since = r.json["data"]["server_time"];
            }
            std::lock_guard lock(m);
            lastSince[tokens[v]] = since;
        });
    }
    for (auto& t : threads) t.join();
    // Stops here on any failed request, since the counts below assume that all of them succeeded.
    ASSERT_EQ(failures.load(), 0);

    // Drain: staff finish the remaining bookings, visitors poll once more.
    Client c = Shared::client();
    // Read after the join, when no thread can change a status any more.
    std::map<std::int64_t, std::string> finalStatus;
    for (const Json& b : Json(c.get("admin/app-bookings", admin).json["data"]))
        finalStatus[b["id"]] = b["status"];

    for (int v = 0; v < kVisitors; ++v) {
        const auto& ids = created[tokens[v]];
        EXPECT_EQ(ids.size(), static_cast<size_t>(kBookingsEach));
        Reply mine = c.get("bookings", tokens[v]);
        std::set<std::int64_t> listed;
        // Repeated references collapse in a set, so equal sizes show that each booking has its
        // own.
        std::set<std::string> references;
        for (const Json& b : mine.json["data"]) {
            listed.insert(b["id"].get<std::int64_t>());
            references.insert(b["reference"].get<std::string>());
        }
        EXPECT_EQ(listed, ids);
        EXPECT_EQ(references.size(), ids.size());

        // Polls chained through "server_time" see every change exactly once.
        Reply tail =
            c.post("push/booking-updates", Json{{"since", lastSince[tokens[v]]}}, tokens[v]);
        for (const Json& u : tail.json["data"]["updates"])
            polled[tokens[v]].emplace_back(u["id"].get<std::int64_t>(),
                                           u["status"].get<std::string>());
        size_t changes = 0;
        // Indexing adds an empty entry for a booking no staff member acted on, and the
        // ASSERT_FALSE in the last loop then reports it.
        for (std::int64_t id : ids) changes += acted[id].size();
        // Multisets keep repeats. A change delivered by two polls would be in here twice but once
        // in the single full poll, and a lost one would be short.
        std::multiset<std::int64_t> chained;
        for (const auto& entry : polled[tokens[v]]) chained.insert(entry.first);
        Reply all = c.post("push/booking-updates", Json{{"since", since0}}, tokens[v]);
        std::multiset<std::int64_t> everything;
        for (const Json& u : all.json["data"]["updates"])
            everything.insert(u["id"].get<std::int64_t>());
        // Each successful staff action must give one update: a visitor whose 12 bookings were all
        // confirmed and completed gets 24.
        EXPECT_EQ(everything.size(), changes);
        EXPECT_EQ(chained, everything);
    }
    for (const auto& [id, statuses] : acted) {
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.back(), finalStatus[id]) << id;
        // With a single entry the booking was confirmed and not completed; the comparison with the
        // final status covers that case.
        if (statuses.size() == 2) {
            EXPECT_EQ(statuses[0], "confirmed");
            EXPECT_EQ(statuses[1], "completed");
        }
        EXPECT_LE(statuses.size(), 2u);
    }
}
