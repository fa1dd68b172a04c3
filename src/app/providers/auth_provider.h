// The sign-in session: who is signed in, for the whole run. The token itself
// lives in the secure store (through ApiService); the session decides when it is
// written and deleted.
//
//   auto& auth = authProvider();
//   connect(&auth, &AuthNotifier::changed, this, [this](const AuthState& s) { rebuild(s); });
//   auth.login(email, password, this, [] {});   // the outcome lands in the state
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/user.h"

namespace zarvel::app {

enum class AuthStatus { unauthenticated, authenticating, authenticated, error };

struct AuthState {
    AuthStatus status = AuthStatus::unauthenticated;
    std::optional<User> user;
    std::optional<QString> error;  // the Arabic text of the last failure
    std::optional<QString> token;  // as received at sign-in (may be empty)

    bool isAuthenticated() const { return status == AuthStatus::authenticated; }

    // Given values replace, omitted ones stay; clearError drops `error` whatever is
    // passed; `token` is always kept. Signing out builds a fresh AuthState instead.
    AuthState copyWith(std::optional<AuthStatus> status = std::nullopt,
                       std::optional<User> user = std::nullopt,
                       std::optional<QString> error = std::nullopt, bool clearError = false) const;
};

class AuthNotifier : public QObject {
    Q_OBJECT
public:
    // Signed out.
    explicit AuthNotifier(QObject* parent = nullptr);

    // The run's session: created on first use, signed out; lives until the
    // process ends.
    static AuthNotifier& instance();
    // Puts `session` in place as the run's session (tests, tools): screens made
    // from now on observe it. The old one is kept alive, since replies to its
    // requests may still arrive.
    static void setInstance(std::unique_ptr<AuthNotifier> session);

    const AuthState& state() const { return state_; }

    // Restores a saved sign-in with GET auth/me. `done(true)` when restored; on
    // any failure the stored token is deleted and `done(false)`.
    void tryAutoLogin(QObject* context, std::function<void(bool restored)> done);
    // The outcome is in the state (authenticated, or error with the message).
    void login(const QString& email, const QString& password, QObject* context,
               std::function<void()> done = {});
    // Named register_ because register is a reserved word in C++. `phone` is sent
    // only when given (an empty text is sent as it is).
    void register_(const QString& name, const QString& email, const QString& password,
                   std::optional<QString> phone, QObject* context, std::function<void()> done = {});
    // `done(false)` on failure; a backend failure's text lands in the state's error.
    void forgotPassword(const QString& email, QObject* context,
                        std::function<void(bool succeeded)> done = {});
    // PUT auth/profile with `fields`; the new user lands in the state.
    void updateProfile(const nlohmann::ordered_json& fields, QObject* context,
                       std::function<void(bool succeeded)> done = {});
    // Always ends signed out, with the stored token deleted, even offline.
    void logout(QObject* context, std::function<void()> done = {});

signals:
    void changed(const zarvel::app::AuthState& state);

private:
    void setState(AuthState state);
    void signIn(const QString& path, const nlohmann::ordered_json& body, QObject* context,
                std::function<void()> done);

    AuthState state_;
};

// The session, for observing the state and calling the operations.
AuthNotifier& authProvider();

}  // namespace zarvel::app
