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
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/state/async_value.h"
#include "toolkit/state/result.h"

namespace tk {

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
    using Callback = std::function<void(const AsyncValue<T>&)>;

    explicit Source(Loader loader)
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
        std::weak_ptr<Source> weak = this->shared_from_this();
        QPointer<QObject> guard = guard_.get();
        loader_(guard.data(), [weak, generation, guard](tk::Result<T> result) {
            if (!guard) return;
            // Always finish from the event loop, even when the loader answered at once.
            QTimer::singleShot(
                0, guard.data(), [weak, generation, result = std::move(result)]() mutable {
                    auto self = weak.lock();
                    if (!self || self->generation_ != generation) return;
                    if (result.ok())
                        self->set(AsyncValue<T>::data(std::move(result).get()));
                    else
                        self->set(AsyncValue<T>::error(result.error(), self->value_.value()));
                });
        });
    }

    void refresh() {
        set(AsyncValue<T>::loading(value_.value()));
        load();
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

    Loader loader_;
    std::unique_ptr<QObject> guard_;
    AsyncValue<T> value_;
    std::uint64_t generation_ = 0;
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
    using Callback = std::function<void(const AsyncValue<T>&)>;

    explicit Provider(Loader loader) : loader_(std::move(loader)) {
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

    Loader loader_;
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
            [loader = loader_, arg](QObject* context, Done done) {
                loader(arg, context, std::move(done));
            });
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
