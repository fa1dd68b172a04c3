// The state container: creation on first observation, release with the last
// observer, refresh keeping the previous value, latest load wins, families;
// tagged loads and the background check that tells observers only of a change;
// work on a pool thread that reaches its caller only while the caller lives.
#include "toolkit/state/provider.h"

#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qt_wait.h"
#include "toolkit/state/background.h"

using zarvel::testing::flushEvents;
using zarvel::testing::waitUntil;

namespace {

// A loader whose loads the test finishes by hand, in any order.
struct ManualLoads {
    // Completions in the order the loads started, so an index is the load's number from 0. An
    // entry stays after use, which lets a test answer an old load late.
    std::vector<std::function<void(tk::Result<int>)>> pending;
    int started = 0;
    auto loader() {
        // The lambda holds this struct by pointer, so a ManualLoads has to be declared before the
        // provider that uses it and stay in place.
        return [this](QObject*, std::function<void(tk::Result<int>)> done) {
            ++started;
            pending.push_back(std::move(done));
        };
    }
    // Calls the stored completion directly; at() throws if that load has not started, so a wrong
    // index ends the test instead of reading past the vector.
    void finish(size_t index, int value) { pending.at(index)(tk::Result<int>::success(value)); }
};

class ProviderTest : public ::testing::Test {
protected:
    // Sources are reachable through a global call, so each test drops them at its end and the next
    // one starts with none.
    void TearDown() override { tk::clearAllSources(); }
};

TEST_F(ProviderTest, FirstObservationLoadsOnceAndObserversShareTheValue) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    std::vector<int> seenA, seenB;
    auto a = provider.watch(nullptr, [&](const tk::AsyncValue<int>& v) {
        if (v.hasData()) seenA.push_back(*v.value());
    });
    auto b = provider.watch(nullptr, [&](const tk::AsyncValue<int>& v) {
        if (v.hasData()) seenB.push_back(*v.value());
    });
    // The second watch() joined the load that the first one began; a load per observer would give
    // 2 here.
    EXPECT_EQ(loads.started, 1);
    EXPECT_TRUE(a.value().isLoading());
    EXPECT_FALSE(a.value().value().has_value());

    loads.finish(0, 7);
    // Observers are told from the event loop, not inside finish(), so the test has to let the loop
    // run before it looks at the vectors.
    ASSERT_TRUE(waitUntil([&] { return !seenA.empty() && !seenB.empty(); }));
    EXPECT_EQ(seenA, std::vector<int>{7});
    EXPECT_EQ(seenB, std::vector<int>{7});
    EXPECT_EQ(*b.value().value(), 7);
}

TEST_F(ProviderTest, ReleaseDropsTheValueAndTheNextObserverLoadsAgain) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    {
        auto first = provider.watch(nullptr, [](const auto&) {});
        loads.finish(0, 1);
        ASSERT_TRUE(waitUntil([&] { return first.value().hasData(); }));
        auto second = provider.watch(nullptr, [](const auto&) {});
        // Two observers hold the source here. Dropping the first must leave the value in place;
        // the end of the block drops the second and with it the source.
        first.reset();
        EXPECT_TRUE(provider.peek().has_value()) << "one observer is left";
    }
    EXPECT_FALSE(provider.peek().has_value());
    auto again = provider.watch(nullptr, [](const auto&) {});
    EXPECT_EQ(loads.started, 2);
    EXPECT_TRUE(again.value().isLoading());
    EXPECT_FALSE(again.value().value().has_value()) << "nothing is cached across a release";

    // The released source's late result reaches nobody.
    loads.finish(0, 99);
    // Gives a wrongly delivered result the chance to arrive. Without running the loop, the check
    // below would pass whatever the provider did with the 99.
    flushEvents();
    EXPECT_FALSE(again.value().hasData());
}

TEST_F(ProviderTest, RefreshKeepsThePreviousValueAndTheLatestLoadWins) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    std::vector<tk::AsyncValue<int>> seen;
    auto sub = provider.watch(nullptr, [&](const tk::AsyncValue<int>& v) { seen.push_back(v); });
    loads.finish(0, 1);
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));

    // Neither refresh waits for the other or is merged with it: load 0 plus these two makes three
    // started, with loads 1 and 2 both open.
    provider.refresh();
    provider.refresh();
    ASSERT_EQ(loads.started, 3);
    EXPECT_TRUE(sub.value().isRefreshing());
    EXPECT_EQ(*sub.value().value(), 1);

    loads.finish(2, 3);  // the latest finishes first
    loads.finish(1, 2);  // an older one finishes later and must not win
    flushEvents();
    EXPECT_TRUE(sub.value().hasData());
    EXPECT_EQ(*sub.value().value(), 3);
    // The final value alone would not show a brief 2 that was then overwritten, so the whole
    // history of notifications is searched for it.
    for (const auto& v : seen) {
        if (v.hasData()) {
            EXPECT_NE(*v.value(), 2);
        }
    }
}

TEST_F(ProviderTest, AFailedLoadIsAnErrorThatKeepsThePreviousValue) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    auto sub = provider.watch(nullptr, [](const auto&) {});
    loads.finish(0, 5);
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));
    provider.refresh();
    // finish() can only report success, so the failure is handed to the stored completion of load
    // 1 directly.
    loads.pending.at(1)(
        tk::Result<int>::failure(std::make_exception_ptr(std::runtime_error("offline"))));
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasError(); }));
    EXPECT_EQ(sub.value().errorMessage(), "offline");
    EXPECT_EQ(*sub.value().value(), 5);
}

TEST_F(ProviderTest, RefreshWhileUnobservedStillLoadsThenReleases) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    provider.refresh();
    EXPECT_EQ(loads.started, 1);
    EXPECT_FALSE(provider.peek().has_value());
    loads.finish(0, 4);  // must be harmless
    flushEvents();
    auto sub = provider.watch(nullptr, [](const auto&) {});
    // A second load shows that the 4 from the unobserved refresh was not kept for a later
    // observer.
    EXPECT_EQ(loads.started, 2);
}

TEST_F(ProviderTest, AnObserverWhoseContextIsGoneIsNeverCalled) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    int calls = 0;
    auto context = std::make_unique<QObject>();
    auto sub = provider.watch(context.get(), [&](const auto&) { ++calls; });
    // This second observer proves that the notification round took place; without it, zero calls
    // could just mean that nothing had been delivered yet.
    auto keep = provider.watch(nullptr, [](const auto&) {});
    context.reset();
    loads.finish(0, 1);
    ASSERT_TRUE(waitUntil([&] { return keep.value().hasData(); }));
    EXPECT_EQ(calls, 0);
}

TEST_F(ProviderTest, AnObserverMayDropItsOwnSubscriptionWhileNotified) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    // Declared before watch() so that the callback can capture it by reference and reset the very
    // subscription it is being called through.
    tk::Subscription<int> sub;
    int otherCalls = 0;
    sub = provider.watch(nullptr, [&](const auto&) { sub.reset(); });
    auto other = provider.watch(nullptr, [&](const auto&) { ++otherCalls; });
    loads.finish(0, 1);
    // The set of observers changes in the middle of a round, and the other observer must still be
    // told, exactly once.
    ASSERT_TRUE(waitUntil([&] { return otherCalls == 1; }));
    EXPECT_FALSE(sub.active());
}

TEST_F(ProviderTest, FamilyHoldsOneIndependentSourcePerArgument) {
    std::vector<QString> asked;
    // Holds the latest completion for each argument; a refresh of "a" overwrites the entry of its
    // first load.
    std::map<QString, std::function<void(tk::Result<QString>)>> pending;
    tk::Family<QString, QString> family([&](const QString& arg, QObject*, auto done) {
        asked.push_back(arg);
        pending[arg] = done;
    });
    auto a = family.watch("a", nullptr, [](const auto&) {});
    auto b = family.watch("b", nullptr, [](const auto&) {});
    auto a2 = family.watch("a", nullptr, [](const auto&) {});
    // Three watches but two loads: the second watch of "a" shares the source that the first one
    // created.
    EXPECT_EQ(asked, (std::vector<QString>{"a", "b"}));

    pending["b"](tk::Result<QString>::success("B"));
    ASSERT_TRUE(waitUntil([&] { return b.value().hasData(); }));
    EXPECT_TRUE(a.value().isLoading());

    // The only observer of "b" goes, so its source is released, while "a" keeps its own source,
    // which is still loading.
    b.reset();
    EXPECT_FALSE(family.peek("b").has_value());
    EXPECT_TRUE(family.peek("a").has_value());
    family.refresh("a");
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(ProviderTest, ALoaderThatAnswersAtOnceStillNotifiesFromTheEventLoop) {
    // The completion runs inside the loader, before watch() has returned. The result must be held
    // back until the event loop runs, or the observer would be called before its caller holds the
    // subscription.
    tk::Provider<int> provider([](QObject*, auto done) { done(tk::Result<int>::success(3)); });
    int calls = 0;
    auto sub = provider.watch(nullptr, [&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sub.value().isLoading());
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    EXPECT_EQ(*sub.value().value(), 3);
}

TEST_F(ProviderTest, ClearAllSourcesStartsAfresh) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    int calls = 0;
    auto old = provider.watch(nullptr, [&](const auto&) { ++calls; });
    // The old subscription is still held at this point, so this checks that clearing cuts off a
    // live observer as well as the load it was waiting for.
    tk::clearAllSources();
    loads.finish(0, 1);
    flushEvents();
    EXPECT_EQ(calls, 0);
    auto fresh = provider.watch(nullptr, [](const auto&) {});
    EXPECT_EQ(loads.started, 2);
}

// A tagged loader whose loads the test answers by hand; it records the tag each
// load was given.
struct TaggedLoads {
    using Done = std::function<void(tk::Result<tk::Tagged<int>>)>;
    std::vector<Done> pending;
    // Runs parallel to pending: tags[i] is the tag that load i was started with.
    std::vector<QByteArray> tags;
    auto loader() {
        return [this](QObject*, const QByteArray& tag, Done done) {
            tags.push_back(tag);
            pending.push_back(std::move(done));
        };
    }
    void fresh(size_t index, int value, QByteArray tag) {
        pending.at(index)(tk::Result<tk::Tagged<int>>::success(tk::Tagged<int>::fresh(value, tag)));
    }
    // The answer carries no value, so the provider has to go on with the one it already holds.
    void unchanged(size_t index) {
        pending.at(index)(tk::Result<tk::Tagged<int>>::success(tk::Tagged<int>::unchanged()));
    }
};

// What observers were told, one letter per notification: l(oading), d(ata), e(rror).
std::string statuses(const std::vector<tk::AsyncValue<int>>& seen) {
    std::string out;
    // Loading is tested first, so a refresh counts as 'l' even though it still carries the
    // previous value; whatever is neither loading nor data counts as 'e'.
    for (const auto& v : seen) out += v.isLoading() ? 'l' : v.hasData() ? 'd' : 'e';
    return out;
}

TEST_F(ProviderTest, RevalidationTellsObserversOnlyOfAChange) {
    TaggedLoads loads;
    tk::Provider<int> provider(loads.loader());
    EXPECT_FALSE(provider.revalidate()) << "nobody observes it";
    EXPECT_TRUE(loads.pending.empty());

    std::vector<tk::AsyncValue<int>> seen;
    auto sub = provider.watch(nullptr, [&](const tk::AsyncValue<int>& v) { seen.push_back(v); });
    // Returns true although it starts nothing: the source is observed, and the load already open
    // serves as the check.
    EXPECT_TRUE(provider.revalidate());
    EXPECT_EQ(loads.pending.size(), 1u) << "the first load is still under way";
    loads.fresh(0, 1, "v1");
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));

    // Unchanged: observers hear nothing, and the state never left "data".
    ASSERT_TRUE(provider.revalidate());
    EXPECT_TRUE(sub.value().hasData());
    loads.unchanged(1);
    flushEvents();
    // The only entry is the data of load 0. The initial loading state is not sent to the observer,
    // and neither is the unchanged answer.
    EXPECT_EQ(statuses(seen), "d");

    // Changed: one notification, with the new value; its tag goes to the next load.
    provider.revalidate();
    loads.fresh(2, 2, "v2");
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(*sub.value().value(), 2);

    // A failure is told, keeps the value and its tag.
    provider.revalidate();
    loads.pending.at(3)(tk::Result<tk::Tagged<int>>::failure(
        std::make_exception_ptr(std::runtime_error("offline"))));
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasError(); }));
    EXPECT_EQ(*sub.value().value(), 2);

    // A refresh shows that it loads, so it ends with data even when nothing changed.
    provider.refresh();
    // Load 4 was started by refresh() after an error, so an unchanged answer has to bring back
    // data with the value 2 that survived the failure.
    loads.unchanged(4);
    ASSERT_TRUE(waitUntil([&] { return sub.value().hasData(); }));
    EXPECT_EQ(*sub.value().value(), 2);
    // In order: value 1, value 2, the failure, the refresh starting, and the refresh ending with
    // data. The two silent steps, the first load starting and the unchanged check, leave no
    // letter.
    EXPECT_EQ(statuses(seen), "ddeld");
    // Load 0 has no tag yet. Loads 1 and 2 both send "v1", since an unchanged answer keeps the
    // tag; loads 3 and 4 send "v2", since a failure keeps it too.
    EXPECT_EQ(loads.tags, (std::vector<QByteArray>{"", "v1", "v1", "v2", "v2"}));

    // Released with its value, the tag goes too: the next first load has none.
    sub.reset();
    auto again = provider.watch(nullptr, [](const auto&) {});
    EXPECT_EQ(loads.tags.back(), QByteArray());
}

TEST_F(ProviderTest, APlainLoaderIsRevalidatedToo) {
    ManualLoads loads;
    tk::Provider<int> provider(loads.loader());
    int calls = 0;
    auto sub = provider.watch(nullptr, [&](const auto&) { ++calls; });
    loads.finish(0, 1);
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    provider.revalidate();
    EXPECT_TRUE(sub.value().hasData()) << "no loading state while it checks";
    // The same value 1 comes back on purpose: the provider does not compare values, so the
    // observer is called a second time.
    loads.finish(1, 1);
    ASSERT_TRUE(waitUntil([&] { return calls == 2; })) << "without tags every answer is news";
}

TEST_F(ProviderTest, BackgroundWorkReturnsOnTheUiThreadWhileItsCallerLives) {
    const QThread* ui = QThread::currentThread();
    // Written on the pool thread without a lock; the test reads it only once the result has
    // arrived, which happens after the work has returned.
    const QThread* worker = nullptr;
    std::optional<tk::Result<int>> got;
    tk::inBackground<int>(
        nullptr,
        [&] {
            worker = QThread::currentThread();
            return 6 * 7;
        },
        [&](tk::Result<int> r) {
            EXPECT_EQ(QThread::currentThread(), ui);
            got = std::move(r);
        });
    EXPECT_FALSE(got) << "never inside the call";
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_NE(worker, ui);
    EXPECT_EQ(got->get(), 42);

    std::optional<tk::Result<int>> failed;
    // An exception thrown by the work does not escape on the pool thread; it reaches the callback
    // as a failed result with its message.
    tk::inBackground<int>(
        nullptr, []() -> int { throw std::runtime_error("unreadable"); },
        [&](tk::Result<int> r) { failed = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->errorMessage(), "unreadable");

    // The caller goes while the work runs: its callback is never called, and is
    // let go on the UI thread.
    QSemaphore started, proceed;
    bool called = false;
    const QThread* releasedOn = nullptr;
    // The deleter records the thread on which the callback's captures are destroyed, which makes
    // the release of the callback itself visible.
    std::shared_ptr<int> held(new int(0), [&](int* p) {
        releasedOn = QThread::currentThread();
        delete p;
    });
    auto caller = std::make_unique<QObject>();
    tk::inBackground<int>(
        caller.get(),
        [&] {
            started.release();
            proceed.acquire();
            return 1;
        },
        [&called, held = std::move(held)](tk::Result<int>) { called = true; });
    started.acquire();
    caller.reset();
    proceed.release();
    ASSERT_TRUE(waitUntil([&] { return releasedOn != nullptr; }));
    EXPECT_EQ(releasedOn, ui);
    EXPECT_FALSE(called);
}

TEST_F(ProviderTest, AValueLetGoInTheBackgroundIsFreedOffTheUiThreadWhenItWasTheLastHolder) {
    const QThread* ui = QThread::currentThread();
    // Atomic because the deleter writes it on another thread while the test polls it.
    std::atomic<const QThread*> releasedOn = nullptr;
    std::shared_ptr<int> value(new int(0), [&](int* p) {
        releasedOn = QThread::currentThread();
        delete p;
    });
    std::shared_ptr<int> kept = value;
    tk::releaseInBackground(std::move(value));
    // The count falls from 2 to 1 once the background has let go of its share; waiting for that
    // makes the null check below meaningful.
    ASSERT_TRUE(waitUntil([&] { return kept.use_count() == 1; }));
    EXPECT_EQ(releasedOn.load(), nullptr) << "another holder keeps it";
    tk::releaseInBackground(std::move(kept));
    ASSERT_TRUE(waitUntil([&] { return releasedOn.load() != nullptr; }));
    EXPECT_NE(releasedOn.load(), ui);
}

}  // namespace
