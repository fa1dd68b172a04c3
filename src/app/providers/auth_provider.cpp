/*
 * Runs the sign-in session over ApiService and publishes it as one AuthState, replaced through
 * setState, which emits changed. login and register_ share signIn, which moves to authenticating,
 * posts, stores a received token and only then becomes authenticated. tryAutoLogin and logout fall
 * back to a fresh, signed-out state after clearing the stored token. Requests take the notifier as
 * their context, while the caller's context gates only the completion: a screen closed mid-request
 * loses its callback, but the state still changes. Where an operation changes the state on a
 * reply, it does so before calling the completion.
 */
#include "app/providers/auth_provider.h"

#include <QPointer>

#include <memory>
#include <vector>

#include "app/models/data_envelope.h"
#include "app/models/record_error.h"
#include "app/services/api_service.h"
#include "toolkit/core/translated_text.h"

namespace zarvel::app {

using Json = nlohmann::json;

namespace {

const tk::TranslatedText kUnexpected{"AuthProvider",
                                     QT_TRANSLATE_NOOP("AuthProvider", "حدث خطأ غير متوقع")};

// Wraps a completion so it runs only while the caller's context is alive.
template <class... Args>
std::function<void(Args...)> guarded(QObject* context, std::function<void(Args...)> done) {
    QPointer<QObject> guard = context;
    // A QPointer reads as null both when no context was given and when the context has been
    // destroyed. This flag tells them apart: without a context the completion runs unguarded.
    const bool hasContext = context != nullptr;
    return [guard, hasContext, done = std::move(done)](Args... args) {
        if (!done || (hasContext && !guard)) return;
        done(args...);
    };
}

// The user object of auth/me and auth/profile: the "data" object, or the whole
// reply when there is no "data".
User userOf(const Json& reply) {
    return User::fromJson(*envelope::object(reply, envelope::kRecordOrWhole));
}

QString failureText(const std::exception_ptr& error) {
    // An exception_ptr cannot be inspected directly, so it is rethrown to find its type. Only an
    // ApiException carries text for the user; anything else gets the general message.
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return e.message;
    } catch (...) {
        return kUnexpected;
    }
}

bool isApiFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

AuthState AuthState::copyWith(std::optional<AuthStatus> status, std::optional<User> user,
                              std::optional<QString> error, bool clearError) const {
    AuthState next = *this;
    if (status) next.status = *status;
    if (user) next.user = std::move(user);
    if (error) next.error = std::move(error);
    // Comes last so that it wins over an `error` passed in the same call. As nullopt means "keep",
    // this flag is the only way to drop a value here; a user cannot be removed.
    if (clearError) next.error.reset();
    return next;
}

namespace {

// Every session put in place, the current one last. Never destroyed: requests of
// a replaced session may still be finishing.
std::vector<std::unique_ptr<AuthNotifier>>& sessions() {
    // Holding pointers keeps references from instance() valid: when the vector grows, the pointers
    // move and the notifiers stay where they are.
    static std::vector<std::unique_ptr<AuthNotifier>> all;
    return all;
}

}  // namespace

AuthNotifier::AuthNotifier(QObject* parent) : QObject(parent) {}

AuthNotifier& AuthNotifier::instance() {
    if (sessions().empty()) sessions().push_back(std::make_unique<AuthNotifier>());
    return *sessions().back();
}

void AuthNotifier::setInstance(std::unique_ptr<AuthNotifier> session) {
    if (session) sessions().push_back(std::move(session));
}

AuthNotifier& authProvider() {
    return AuthNotifier::instance();
}

void AuthNotifier::setState(AuthState state) {
    // Assigned before the signal, so a slot that calls state() sees the new value. The signal goes
    // out even when nothing differs.
    state_ = std::move(state);
    emit changed(state_);
}

void AuthNotifier::tryAutoLogin(QObject* context, std::function<void(bool restored)> done) {
    auto finish = guarded(context, std::move(done));
    auto& api = ApiService::instance();
    api.getToken(this, [this, finish](tk::Result<std::optional<QString>> stored) {
        // A store that cannot be read, no token and an empty token all end here, without a request
        // or a state change.
        if (!stored.ok() || !stored.get() || stored.get()->isEmpty()) {
            finish(false);
            return;
        }
        const QString token = *stored.get();
        ApiService::instance().get(
            QStringLiteral("auth/me"), this, [this, finish, token](tk::Result<Json> reply) {
                std::optional<User> user;
                try {
                    // get() throws the failure held by the reply, so a failed request and a user
                    // that does not read share the catch below. Being offline therefore also ends
                    // the saved sign-in.
                    user = userOf(reply.get());
                } catch (...) {
                    // Whatever went wrong, the saved sign-in is not usable any more.
                    ApiService::instance().clearToken(this, [this, finish](tk::Result<void>) {
                        setState(AuthState{});
                        finish(false);
                    });
                    return;
                }
                AuthState next;
                next.status = AuthStatus::authenticated;
                next.user = std::move(user);
                next.token = token;
                setState(std::move(next));
                finish(true);
            });
    });
}

void AuthNotifier::login(const QString& email, const QString& password, QObject* context,
                         std::function<void()> done) {
    signIn(QStringLiteral("auth/login"),
           Json{{"email", email.toStdString()}, {"password", password.toStdString()}}, context,
           std::move(done));
}

void AuthNotifier::register_(const QString& name, const QString& email, const QString& password,
                             std::optional<QString> phone, QObject* context,
                             std::function<void()> done) {
    ApiService::Body body{{"name", name.toStdString()},
                          {"email", email.toStdString()},
                          {"password", password.toStdString()}};
    if (phone) body["phone"] = phone->toStdString();
    signIn(QStringLiteral("auth/register"), body, context, std::move(done));
}

void AuthNotifier::signIn(const QString& path, const ApiService::Body& body, QObject* context,
                          std::function<void()> done) {
    auto finish = guarded(context, std::move(done));
    // Clears the previous attempt's error so that it does not show during this one; the user and
    // token in the state stay.
    setState(state_.copyWith(AuthStatus::authenticating, std::nullopt, std::nullopt, true));

    auto fail = [this, finish](const std::exception_ptr& error) {
        setState(state_.copyWith(AuthStatus::error, std::nullopt, failureText(error)));
        finish();
    };
    ApiService::instance().post(path, body, this, [this, finish, fail](tk::Result<Json> reply) {
        QString token;
        Json userObject;
        try {
            const Json& object = reply.get();
            // find() on a JSON array simply returns end(), so without this check a list reply
            // would pass as a sign-in with no token and no user.
            if (!object.is_object()) throw RecordError("the sign-in reply must be an object");
            const Json* tokenValue = nullptr;
            // The first key with a non-null value wins. {"token": null, "access_token": "abc"}
            // gives "abc", but {"token": "", "access_token": "abc"} gives an empty token, because
            // the search stops at "token".
            for (const char* key : {"token", "access_token"}) {
                const auto it = object.find(key);
                if (it != object.end() && !it->is_null()) {
                    tokenValue = &*it;
                    break;
                }
            }
            if (tokenValue) {
                if (!tokenValue->is_string()) throw RecordError("the token must be text");
                token = QString::fromStdString(tokenValue->get<std::string>());
            }
            // A missing "user" and a null one both leave userObject null, and the sign-in then
            // completes without a user.
            if (const auto it = object.find("user"); it != object.end()) userObject = *it;
        } catch (...) {
            fail(std::current_exception());
            return;
        }

        // The token is stored before the user is read: a user that does not read
        // fails the sign-in but leaves the stored token in place.
        auto complete = [this, finish, fail, token, userObject](tk::Result<void> stored) {
            try {
                // Holds no value; called only to throw when storing the token failed, which turns
                // the sign-in into an error.
                stored.get();
                // Built fresh because copyWith cannot set the token and would carry over the
                // earlier user when the reply has none.
                AuthState next;
                next.status = AuthStatus::authenticated;
                if (!userObject.is_null()) next.user = User::fromJson(userObject);
                next.token = token;
                setState(std::move(next));
                finish();
            } catch (...) {
                fail(std::current_exception());
            }
        };
        // With no token there is nothing to store, so the sign-in completes at once, still as
        // authenticated.
        if (token.isEmpty())
            complete(tk::Result<void>::success());
        else
            ApiService::instance().setToken(token, this, complete);
    });
}

void AuthNotifier::forgotPassword(const QString& email, QObject* context,
                                  std::function<void(bool succeeded)> done) {
    auto finish = guarded(context, std::move(done));
    ApiService::instance().post(
        QStringLiteral("auth/forgot-password"), Json{{"email", email.toStdString()}}, this,
        [this, finish](tk::Result<Json> reply) {
            if (reply.ok()) {
                finish(true);
                return;
            }
            // Only the error text changes: the status stays, so someone signed in remains so.
            // Other kinds of failure reach the caller just as false.
            if (isApiFailure(reply.error()))
                setState(state_.copyWith(std::nullopt, std::nullopt, failureText(reply.error())));
            finish(false);
        });
}

void AuthNotifier::updateProfile(const nlohmann::ordered_json& fields, QObject* context,
                                 std::function<void(bool succeeded)> done) {
    auto finish = guarded(context, std::move(done));
    ApiService::instance().put(
        QStringLiteral("auth/profile"), fields, this, [this, finish](tk::Result<Json> reply) {
            try {
                User user = userOf(reply.get());
                // The user from the reply replaces the old one whole; `fields` are not merged in
                // locally.
                setState(state_.copyWith(std::nullopt, std::move(user)));
                finish(true);
            } catch (...) {
                const auto error = std::current_exception();
                if (isApiFailure(error))
                    setState(state_.copyWith(std::nullopt, std::nullopt, failureText(error)));
                finish(false);
            }
        });
}

void AuthNotifier::logout(QObject* context, std::function<void()> done) {
    auto finish = guarded(context, std::move(done));
    // The server's answer does not matter: signing out always succeeds locally.
    ApiService::instance().post(
        QStringLiteral("auth/logout"), std::nullopt, this, [this, finish](tk::Result<Json>) {
            // Deletion waits for the logout request to end, so until then the state still shows
            // the user signed in.
            ApiService::instance().clearToken(this, [this, finish](tk::Result<void>) {
                setState(AuthState{});
                finish();
            });
        });
}

}  // namespace zarvel::app
