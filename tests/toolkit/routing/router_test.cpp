/*
 * Drives a router through go, push and back, and checks the page stack, the stack inside a shell,
 * the reported location and the keys that go back. Pages are labels that carry their match as
 * properties, so a test can read from a widget which route built it. Removed pages are deleted
 * later, not at once, so tests hold them in a QPointer and call flushDeletes before judging
 * whether a page is gone or merely covered. Tests that turn animation on wait for the transition
 * to end before they check the final state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "toolkit/core/motion.h"
#include "toolkit/routing/not_found_page.h"
#include "toolkit/routing/router.h"

#include "qt_printing.h"
#include "qt_wait.h"

namespace {

using zarvel::testing::waitUntil;

QWidget* page(const tk::RouteMatch& match) {
    auto* widget = new QLabel(match.location);
    widget->setProperty("pattern", match.pattern);
    widget->setProperty("id", match.param("id"));
    return widget;
}

// Adding the inner page to the layout makes the frame its parent, which is why the tests can
// expect the frame to be an ancestor of the current inner page.
QWidget* frame(QWidget* inner, const tk::RouteMatch&) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(inner);
    layout->addWidget(new QLabel("tab bar", widget));
    return widget;
}

// Navigates as soon as it is shown, while the router is still showing it.
class BouncePage : public QWidget {
protected:
    // This calls go while the push that shows the page is still running. Router::of must already
    // find the router here, so the page has to be inside it before it is shown.
    void showEvent(QShowEvent*) override {
        if (auto* router = tk::Router::of(this)) router->go("/b");
    }
};

// Both shells use the same frame function, so a test that tells "/s" from "/t" proves that a shell
// is known by its entry in the table and not by its builder. Each call builds a new table, which a
// test may change before handing it over.
tk::RouteTable table() {
    tk::RouteTable t;
    t.route("/bounce", [](const tk::RouteMatch&) -> QWidget* { return new BouncePage; });
    t.route("/a", page);
    t.route("/b", page);
    t.route("/item/:id", page);
    t.add(tk::shell(frame, {tk::route("/s/one", page), tk::route("/s/two", page)}));
    t.add(tk::shell(frame, {tk::route("/t/one", page)}));
    return t;
}

// Carries out pending deleteLater calls now. The test body does not return to the event loop by
// itself, so without this a removed page would still look alive, and a page removed by mistake
// would go unnoticed.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class RouterTest : public testing::Test {
protected:
    // The scale is global: left at 1, it would make the tests that follow animate.
    void TearDown() override { tk::motion::setScale(0); }
    tk::Router router{table(), "/a"};
};

TEST(RouterStart, RequestedPathWinsUnlessEmptyOrRoot) {
    EXPECT_EQ(tk::Router::startLocation("/splash", ""), "/splash");
    EXPECT_EQ(tk::Router::startLocation("/splash", "/"), "/splash");
    EXPECT_EQ(tk::Router::startLocation("/splash", "/faq"), "/faq");
}

TEST_F(RouterTest, GoReplacesAndPushStacks) {
    QPointer<QWidget> a = router.currentPage();
    EXPECT_EQ(router.location(), "/a");
    EXPECT_FALSE(router.canGoBack());

    router.push("/item/42");
    EXPECT_EQ(router.currentPage()->property("id"), "42");
    EXPECT_TRUE(router.canGoBack());
    flushDeletes();
    ASSERT_TRUE(a);  // covered, not removed
    EXPECT_FALSE(a->isVisibleTo(&router));

    // The covered page must come back as the same widget, not a rebuilt one, or it would lose its
    // state.
    router.back();
    flushDeletes();
    EXPECT_EQ(router.currentPage(), a.data());
    EXPECT_EQ(router.location(), "/a");
    EXPECT_EQ(router.depth(), 1);

    router.push("/item/1");
    // The stack holds "/a" and "/item/1" here; go drops both, not just the top one.
    router.go("/b");
    flushDeletes();
    EXPECT_FALSE(a);  // replaced pages go
    EXPECT_EQ(router.location(), "/b");
    EXPECT_FALSE(router.canGoBack());
    router.back();  // nothing left to close
    EXPECT_EQ(router.location(), "/b");
}

TEST_F(RouterTest, ShellKeepsItsFrameWhileItsRoutesChange) {
    tk::motion::setScale(1);  // inner changes must not animate even then
    router.resize(400, 300);
    router.show();
    router.go("/s/one");
    // Entering the shell from "/a" may animate. That has to be over first, so that the check after
    // the next go speaks for the inner change alone.
    ASSERT_TRUE(waitUntil([&] { return !router.isTransitionRunning(); }));
    QPointer<QWidget> shellFrame = router.currentPage();
    QPointer<QWidget> first = router.currentInnerPage();

    router.go("/s/two");
    EXPECT_FALSE(router.isTransitionRunning());
    flushDeletes();
    // The frame is the same widget as before, while the inner page it held has been deleted.
    EXPECT_EQ(router.currentPage(), shellFrame.data());
    EXPECT_FALSE(first);
    EXPECT_EQ(router.currentInnerPage()->property("pattern"), "/s/two");
    EXPECT_TRUE(shellFrame->isAncestorOf(router.currentInnerPage()));
    EXPECT_FALSE(router.canGoBack());

    // Opening a route of the same shell stacks inside it.
    QPointer<QWidget> second = router.currentInnerPage();
    router.push("/s/one");
    EXPECT_FALSE(router.isTransitionRunning());
    EXPECT_EQ(router.currentPage(), shellFrame.data());
    // Depth counts the outer pages: a frame is one, however many pages are stacked inside it.
    EXPECT_EQ(router.depth(), 1);
    router.back();
    flushDeletes();
    EXPECT_EQ(router.currentInnerPage(), second.data());
    EXPECT_EQ(router.location(), "/s/two");
}

TEST_F(RouterTest, TopLevelRoutesCoverOrReplaceTheShell) {
    router.go("/s/one");
    QPointer<QWidget> shellFrame = router.currentPage();

    router.push("/a");
    flushDeletes();
    ASSERT_TRUE(shellFrame);
    EXPECT_FALSE(shellFrame->isVisibleTo(&router));
    router.back();
    EXPECT_EQ(router.currentPage(), shellFrame.data());
    EXPECT_TRUE(shellFrame->isVisibleTo(&router));

    // Another shell's route is not inside this one.
    router.push("/t/one");
    // "/t/one" belongs to the other shell, so it gets a frame of its own on top of the first:
    // depth 2.
    EXPECT_EQ(router.depth(), 2);
    EXPECT_NE(router.currentPage(), shellFrame.data());
    // Going to a route of the shell beneath keeps that frame and drops the rest.
    router.go("/s/two");
    EXPECT_EQ(router.currentPage(), shellFrame.data());
    EXPECT_EQ(router.depth(), 1);

    router.go("/a");
    flushDeletes();
    EXPECT_FALSE(shellFrame);
    router.go("/s/one");
    // The old frame has been deleted, so this go must build a new one and not reach for the one it
    // knew.
    EXPECT_NE(router.currentInnerPage(), nullptr);
    EXPECT_EQ(router.location(), "/s/one");
}

TEST_F(RouterTest, GoingWhereWeAreKeepsThePage) {
    router.push("/b");
    QPointer<QWidget> b = router.currentPage();
    router.go("/b");
    flushDeletes();
    EXPECT_EQ(router.currentPage(), b.data());
    // The page on top stays, but go still clears what lies beneath: "/a" was under "/b" and is
    // gone.
    EXPECT_FALSE(router.canGoBack());

    router.go("/s/one");
    QPointer<QWidget> tab = router.currentInnerPage();
    router.go("/s/one");  // the selected tab again
    flushDeletes();
    EXPECT_EQ(router.currentInnerPage(), tab.data());
}

TEST_F(RouterTest, NavigationFromAPageBeingShownRunsAfterwards) {
    router.resize(400, 300);
    router.show();
    router.push("/bounce");
    // The nested go is put off until the push has finished, so the location is still the pushed
    // page's. Later "/b" replaces both "/a" and "/bounce", which gives depth 1.
    EXPECT_EQ(router.location(), "/bounce");
    ASSERT_TRUE(waitUntil([&] { return router.location() == "/b"; }));
    flushDeletes();
    EXPECT_EQ(router.depth(), 1);
    EXPECT_TRUE(router.currentPage()->isVisible());
}

TEST_F(RouterTest, UnknownPathsShowTheNotFoundPage) {
    // The last three come close to a route: "/item" lacks the id, "/item/" has an empty one, and
    // "/s/one/" ends in an extra slash. An unknown path is still stacked as a page with its own
    // location, so back works from it.
    for (const char* path : {"/nowhere", "/item", "/item/", "/s/one/"}) {
        router.push(path);
        EXPECT_TRUE(router.currentPage()->property("routeNotFound").toBool()) << path;
        EXPECT_EQ(router.location(), path);
        router.back();
    }
    // The default page names the path and offers no button of its own.
    router.push("/nowhere");
    auto* page = qobject_cast<tk::NotFoundPage*>(router.currentPage());
    ASSERT_TRUE(page);
    const auto labels = page->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* l) { return l->text().contains("/nowhere"); }));
    EXPECT_FALSE(page->findChild<QPushButton*>());
    router.back();
    auto custom = table();
    custom.setNotFound([](const tk::RouteMatch& m) { return new QLabel("missing " + m.location); });
    tk::Router other(std::move(custom), "/x");
    auto* label = qobject_cast<QLabel*>(other.currentPage());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "missing /x");
    // The custom builder returns a plain label without this property, so the mark is put on
    // whatever page the builder supplies.
    EXPECT_TRUE(label->property("routeNotFound").toBool());
}

TEST_F(RouterTest, PagesFindTheirRouterAndLocationChangesAreSignalled) {
    QSignalSpy spy(&router, &tk::Router::locationChanged);
    router.go("/s/one");
    router.push("/item/7");
    router.back();
    router.go("/s/one");  // same place: no change
    router.go("/s/two");
    QStringList seen;
    for (const auto& args : spy) seen << args.at(0).toString();
    // Five navigations give four signals. Going back is reported too, with the location inside the
    // shell that comes into view again.
    EXPECT_EQ(seen, (QStringList{"/s/one", "/item/7", "/s/one", "/s/two"}));

    EXPECT_EQ(tk::Router::of(router.currentInnerPage()), &router);
    EXPECT_EQ(tk::Router::of(router.currentPage()), &router);
    QWidget stray;
    EXPECT_EQ(tk::Router::of(&stray), nullptr);
}

TEST_F(RouterTest, EscapeAndAltLeftGoBackOnlyFromStackedPages) {
    router.resize(400, 300);
    router.show();
    QTest::keyClick(router.currentPage(), Qt::Key_Escape);
    EXPECT_EQ(router.location(), "/a");

    // The key goes where the keyboard focus is, which follows the page on top.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&router));
    router.push("/b");
    // Qt reports no focus widget until the window is active, hence the wait above.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // isAncestorOf does not count the widget itself, so focus on the page and focus on something
    // inside it are checked separately.
    EXPECT_TRUE(router.currentPage()->isAncestorOf(QApplication::focusWidget()) ||
                router.currentPage() == QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(router.location(), "/a");

    router.go("/s/one");
    router.push("/s/two");
    // Going back also has to work from inside a shell, where the stacked page belongs to the
    // frame.
    QTest::keyClick(router.currentInnerPage(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(router.location(), "/s/one");
    QTest::keyClick(router.currentInnerPage(), Qt::Key_Left);  // no modifier: not back
    EXPECT_EQ(router.location(), "/s/one");
}

TEST_F(RouterTest, AnimatedTransitionsEndInTheSameState) {
    tk::motion::setScale(1);
    router.resize(400, 300);
    router.show();
    QPointer<QWidget> a = router.currentPage();

    router.push("/item/1");
    EXPECT_TRUE(router.isTransitionRunning());
    EXPECT_TRUE(a->isVisible());  // still shown under the entering page
    router.push("/item/2");       // interrupts the first transition
    ASSERT_TRUE(waitUntil([&] { return !router.isTransitionRunning(); }));
    // "/a", "/item/1" and "/item/2": the interrupted transition must not lose its page.
    EXPECT_EQ(router.depth(), 3);
    EXPECT_FALSE(a->isVisible());
    // An animation that was cut short must not leave the page shifted, nor, as checked at the end,
    // with an effect still on it.
    EXPECT_EQ(router.currentPage()->pos(), QPoint(0, 0));

    router.back();
    EXPECT_TRUE(router.isTransitionRunning());
    // This go starts while back is still animating; the leaving pages must be deleted all the
    // same.
    router.go("/b");
    ASSERT_TRUE(waitUntil([&] { return !router.isTransitionRunning(); }));
    flushDeletes();
    EXPECT_FALSE(a);
    EXPECT_EQ(router.depth(), 1);
    EXPECT_TRUE(router.currentPage()->isVisible());
    EXPECT_EQ(router.currentPage()->graphicsEffect(), nullptr);
}

}  // namespace
