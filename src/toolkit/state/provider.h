// Observable asynchronous sources with automatic release.
//
// A Provider<T> defines a source by its loader; a Family<Arg, T> defines one
// independent source per argument. Observing creates the source on first use and
// starts its load at once; the returned Subscription keeps it alive, and when
// the last subscription goes the source is released with its value (the next
// observer loads afresh).
//
//   const tk::Provider<QList<Item>>& itemsProvider() {
//       static const tk::Provider<QList<Item>> provider(
//           [](QObject* context, tk::Provider<QList<Item>>::Done done) {
//               api.fetchItems(context, std::move(done));   // any async call
//           });
//       return provider;
//   }
//
//   // in a widget:
//   items_ = itemsProvider().watch(this, [this](const tk::AsyncValue<QList<Item>>& v) {
//       showItems(v);
//   });
//   showItems(items_.value());   // the current state (loading at first)
//   ...
//   itemsProvider().refresh();    // observers keep the old list until the new one
//
// Observers are called on the UI thread from the event loop whenever the state
// changes (not for the state current at watch()); an observer whose context
// object is gone, or whose subscription was dropped, is never called. The latest
// load wins: results of older loads are dropped. Refreshing a source nobody
// observes still starts its load (the request goes out) and then releases it.
//
// A source whose loads can tell "nothing changed" takes a tagged loader: each
// load is handed the tag of the value shown (empty when there is none) and
// answers with a new value and its tag, or with Tagged<T>::unchanged(). That is
// what revalidate() is for: it loads again in the background while observers
// keep the state they have, and tells them only when the value changed or the
// load failed, so a periodic check of an unchanged source costs its observers
// nothing.
//
//   tk::Provider<QList<Item>> provider(
//       [](QObject* context, const QByteArray& tag, tk::Provider<QList<Item>>::TaggedDone done) {
//           api.fetchItemsIfChanged(tag, context, std::move(done));
//       });
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "toolkit/state/async_value.h"
#include "toolkit/state/result.h"

namespace tk {

// What a tagged load answers: a new value with the tag it came with, or word
// that the value shown (the one whose tag the load was given) is still current.
template <class T>
struct Tagged {
    std::optional<T> value;  // nullopt: unchanged
    QByteArray tag;

    static Tagged fresh(T value, QByteArray tag = {}) {
        return Tagged{std::optional<T>(std::move(value)), std::move(tag)};
    }
    static Tagged unchanged() { return Tagged{std::nullopt, {}}; }
    bool isUnchanged() const { return !value.has_value(); }
};

namespace state_detail {

// Every provider and family, so that tests can drop all sources at once.
class Registry {
public:
    static Registry& instance();
    void add(const void* owner, std::function<void()> clear);
    void remove(const void* owner);
    void clearAll();

private:
    std::vector<std::pair<const void*, std::function<void()>>> entries_;
};

template <class T>
class Source : public std::enable_shared_from_this<Source<T>> {
public:
    using Done = std::function<void(tk::Result<T>)>;
    using Loader = std::function<void(QObject* context, Done done)>;
    using TaggedDone = std::function<void(tk::Result<Tagged<T>>)>;
    using TaggedLoader =
        std::function<void(QObject* context, const QByteArray& tag, TaggedDone done)>;
    using Callback = std::function<void(const AsyncValue<T>&)>;

    // A plain loader's values carry no tag: every load that succeeds is news.
    static TaggedLoader tagging(Loader loader) {
        return [loader = std::move(loader)](QObject* context, const QByteArray&, TaggedDone done) {
            loader(context, [done = std::move(done)](tk::Result<T> result) {
                done(result.ok()
                         ? tk::Result<Tagged<T>>::success(Tagged<T>::fresh(std::move(result).get()))
                         : tk::Result<Tagged<T>>::failure(result.error()));
            });
        };
    }

    explicit Source(TaggedLoader loader)
        : loader_(std::move(loader)), guard_(std::make_unique<QObject>()) {}
    ~Source() {
        if (onRelease_) onRelease_();
    }

    const AsyncValue<T>& value() const { return value_; }

    std::uint64_t addObserver(QObject* context, Callback callback) {
        const auto id = nextObserver_++;
        observers_.push_back({id, context, context != nullptr, std::move(callback)});
        return id;
    }
    void removeObserver(std::uint64_t id) {
        std::erase_if(observers_, [id](const Observer& o) { return o.id == id; });
    }

    void load() {
        if (!guard_) return;
        const auto generation = ++generation_;
        inFlight_ = true;
        std::weak_ptr<Source> weak = this->shared_from_this();
        QPointer<QObject> guard = guard_.get();
        // The tag of the value shown, so that the load can answer "unchanged".
        const QByteArray tag = value_.value() ? tag_ : QByteArray();
        loader_(guard.data(), tag, [weak, generation, guard](tk::Result<Tagged<T>> result) {
            if (!guard) return;
            // Always finish from the event loop, even when the loader answered at once.
            QTimer::singleShot(0, guard.data(),
                               [weak, generation, result = std::move(result)]() mutable {
                                   auto self = weak.lock();
                                   if (!self || self->generation_ != generation) return;
                                   self->finish(std::move(result));
                               });
        });
    }

    void refresh() {
        set(AsyncValue<T>::loading(value_.value()));
        load();
    }

    // Loads again without changing the state observers see; they hear of it only
    // when the value changed or the load failed. Nothing starts while a load runs:
    // its answer is as fresh.
    void revalidate() {
        if (!inFlight_) load();
    }

    // Cuts the source off: no more notifications or load results.
    void detach() {
        observers_.clear();
        guard_.reset();
        onRelease_ = nullptr;
    }

    std::function<void()> onRelease_;

private:
    struct Observer {
        std::uint64_t id;
        QPointer<QObject> context;
        bool hasContext;
        Callback callback;
    };

    void finish(tk::Result<Tagged<T>> result) {
        inFlight_ = false;
        if (!result.ok()) {
            set(AsyncValue<T>::error(result.error(), value_.value()));
            return;
        }
        Tagged<T> answer = std::move(result).get();
        if (!answer.isUnchanged()) {
            tag_ = std::move(answer.tag);
            set(AsyncValue<T>::data(std::move(*answer.value)));
            return;
        }
        if (!value_.value()) {
            // Only a load that was given a tag may answer so, and a tag comes with a value.
            set(AsyncValue<T>::error(
                std::make_exception_ptr(std::logic_error("a load without a value answered "
                                                         "\"unchanged\"")),
                std::nullopt));
            return;
        }
        // The same value: observers that already see it as data hear nothing.
        if (value_.hasData()) return;
        set(AsyncValue<T>::data(*value_.value()));
    }

    void set(AsyncValue<T> value) {
        value_ = std::move(value);
        auto self = this->shared_from_this();  // an observer may drop the last subscription
        const auto snapshot = observers_;
        for (const auto& observer : snapshot) {
            const bool stillThere =
                std::any_of(observers_.begin(), observers_.end(),
                            [&](const Observer& o) { return o.id == observer.id; });
            if (!stillThere || (observer.hasContext && !observer.context)) continue;
            observer.callback(value_);
        }
    }

    TaggedLoader loader_;
    std::unique_ptr<QObject> guard_;
    AsyncValue<T> value_;
    QByteArray tag_;  // of the value held, when its loader tags values
    std::uint64_t generation_ = 0;
    bool inFlight_ = false;
    std::uint64_t nextObserver_ = 1;
    std::vector<Observer> observers_;
};

}  // namespace state_detail

// Keeps one observation of a source alive; move-only. Dropping it (or reset())
// stops the notifications, and the last one releases the source.
template <class T>
class Subscription {
public:
    Subscription() = default;
    Subscription(std::shared_ptr<state_detail::Source<T>> source, std::uint64_t id)
        : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            source_ = std::move(other.source_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    bool active() const { return source_ != nullptr; }
    // The source's current state (loading when inactive).
    const AsyncValue<T>& value() const {
        static const AsyncValue<T> none;
        return source_ ? source_->value() : none;
    }
    void reset() {
        if (!source_) return;
        auto source = std::move(source_);
        source_.reset();
        source->removeObserver(id_);
        id_ = 0;
    }

private:
    std::shared_ptr<state_detail::Source<T>> source_;
    std::uint64_t id_ = 0;
};

template <class T>
class Provider {
public:
    using Done = std::function<void(tk::Result<T>)>;
    // Starts one load; calls `done` once. `context` lives as long as the source:
    // pass it to asynchronous calls so a released source ignores their outcome.
    using Loader = std::function<void(QObject* context, Done done)>;
    using TaggedDone = std::function<void(tk::Result<Tagged<T>>)>;
    // As Loader, given the tag of the value shown (empty when none).
    using TaggedLoader =
        std::function<void(QObject* context, const QByteArray& tag, TaggedDone done)>;
    using Callback = std::function<void(const AsyncValue<T>&)>;

    explicit Provider(Loader loader)
        : Provider(state_detail::Source<T>::tagging(std::move(loader))) {}
    explicit Provider(TaggedLoader loader) : loader_(std::move(loader)) {
        state_detail::Registry::instance().add(this, [this] { clear(); });
    }
    ~Provider() {
        state_detail::Registry::instance().remove(this);
        clear();
    }
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    Subscription<T> watch(QObject* context, Callback onChange) const {
        bool created = false;
        auto source = obtain(created);
        const auto id = source->addObserver(context, std::move(onChange));
        if (created) source->load();
        return Subscription<T>(source, id);
    }

    void refresh() const {
        bool created = false;
        auto source = obtain(created);
        if (created)
            source->load();
        else
            source->refresh();
    }

    // Checks an observed source for a change in the background (see Source::
    // revalidate); a source nobody observes is left alone. False when there was
    // none.
    bool revalidate() const {
        auto source = source_.lock();
        if (!source) return false;
        source->revalidate();
        return true;
    }

    // The current state while someone observes the source.
    std::optional<AsyncValue<T>> peek() const {
        if (auto source = source_.lock()) return source->value();
        return std::nullopt;
    }

private:
    std::shared_ptr<state_detail::Source<T>> obtain(bool& created) const {
        if (auto source = source_.lock()) return source;
        auto source = std::make_shared<state_detail::Source<T>>(loader_);
        source->onRelease_ = [this] { source_.reset(); };
        source_ = source;
        created = true;
        return source;
    }
    void clear() {
        if (auto source = source_.lock()) source->detach();
        source_.reset();
    }

    TaggedLoader loader_;
    mutable std::weak_ptr<state_detail::Source<T>> source_;
};

template <class Arg, class T>
class Family {
public:
    using Done = std::function<void(tk::Result<T>)>;
    using Loader = std::function<void(const Arg& arg, QObject* context, Done done)>;
    using Callback = std::function<void(const AsyncValue<T>&)>;

    explicit Family(Loader loader) : loader_(std::move(loader)) {
        state_detail::Registry::instance().add(this, [this] { clear(); });
    }
    ~Family() {
        state_detail::Registry::instance().remove(this);
        clear();
    }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    Subscription<T> watch(const Arg& arg, QObject* context, Callback onChange) const {
        bool created = false;
        auto source = obtain(arg, created);
        const auto id = source->addObserver(context, std::move(onChange));
        if (created) source->load();
        return Subscription<T>(source, id);
    }

    void refresh(const Arg& arg) const {
        bool created = false;
        auto source = obtain(arg, created);
        if (created)
            source->load();
        else
            source->refresh();
    }

    std::optional<AsyncValue<T>> peek(const Arg& arg) const {
        auto it = sources_.find(arg);
        if (it == sources_.end()) return std::nullopt;
        if (auto source = it->second.lock()) return source->value();
        return std::nullopt;
    }

private:
    std::shared_ptr<state_detail::Source<T>> obtain(const Arg& arg, bool& created) const {
        auto it = sources_.find(arg);
        if (it != sources_.end())
            if (auto source = it->second.lock()) return source;
        auto source = std::make_shared<state_detail::Source<T>>(
            state_detail::Source<T>::tagging([loader = loader_, arg](QObject* context, Done done) {
                loader(arg, context, std::move(done));
            }));
        source->onRelease_ = [this, arg] { sources_.erase(arg); };
        sources_[arg] = source;
        created = true;
        return source;
    }
    void clear() {
        for (auto& [arg, weak] : sources_)
            if (auto source = weak.lock()) source->detach();
        sources_.clear();
    }

    Loader loader_;
    mutable std::map<Arg, std::weak_ptr<state_detail::Source<T>>> sources_;
};

// Test hook: releases every source of every provider and family; existing
// subscriptions stay valid but see no further change.
void clearAllSources();

}  // namespace tk
