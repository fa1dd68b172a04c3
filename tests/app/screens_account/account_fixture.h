// The account and booking screens against a loopback backend with fixed
// replies; the session's token goes to the real keyring.
#pragma once

#include <nlohmann/json.hpp>

#include "screen_fixture.h"
#include "shots.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/feedback/message_bar.h"

namespace zarvel::testing {

class ScreenTest : public LoopbackScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/api/v1/auth/logout", Reply{200, "{}"});
        server.on("GET", "/api/v1/bookings", Reply{200, R"({"data": []})"});
        startBackend(keyringStore());
        voidSync([&](auto done) { keyringStore()->remove("auth_token", nullptr, done); });
        app::AuthNotifier::setInstance(std::make_unique<app::AuthNotifier>());
    }

    // Signs in through the session with a user of the given role and phone; the
    // backend then forgets the sign-in request.
    void signIn(const std::string& role = "user", const std::string& extra = "") {
        signInAs(R"({"id": 9, "name": "Mona Adel", "email": "mona@x.eg", "role": ")" + role + "\"" +
                 extra + "}");
        server.clearRecords();
    }

    static void type(tk::TextField* field, const QString& text) { field->setText(text); }

    // The JSON bodies the backend received for METHOD path.
    std::vector<nlohmann::json> bodies(const std::string& method, const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (const std::string& body : requestBodies(method, path))
            out.push_back(body.empty() ? nlohmann::json() : nlohmann::json::parse(body));
        return out;
    }
};

}  // namespace zarvel::testing
