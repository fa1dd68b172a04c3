// Every control of the information screens has a role and a name, Tab reaches
// each in reading order (right to left, top to bottom), and Escape goes back.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QTest>

#include "app/screens/notifications/notifications_screen.h"
#include "info_fixture.h"

namespace zarvel::testing {
namespace {

// The controls Tab stops at, following the focus chain from `screen` once round.
QList<QWidget*> tabStops(QWidget* screen) {
    QList<QWidget*> stops;
    QWidget* w = screen->nextInFocusChain();
    for (int guard = 0; w && w != screen && guard < 1000; ++guard, w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !w->isVisibleTo(screen)) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()) continue;
        stops.append(w);
    }
    return stops;
}

QAbstractScrollArea* scrollerOf(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) return area;
    return nullptr;
}

// Whether `b` follows `a` in right-to-left reading order within their common
// frame: lower down, or on the same line further left.
bool follows(QWidget* a, QWidget* b, QWidget* frame) {
    const QRect ra(a->mapTo(frame, QPoint()), a->size());
    const QRect rb(b->mapTo(frame, QPoint()), b->size());
    const bool sameLine = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    if (sameLine) return rb.center().x() < ra.center().x();
    return rb.top() >= ra.bottom() - 1 || rb.center().y() > ra.center().y();
}

class KeyboardTest : public InfoTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyboardTest, ControlsAreNamedAndTabbedInReadingOrder) {
    signIn("9");
    inbox->append(userKey(), {app::NotificationInbox::bookingEntry("t", "b", "confirmed"),
                              app::NotificationInbox::bookingEntry("t2", "b2", "cancelled")});
    const QString path = QString::fromLatin1(GetParam());
    open("/home/main", kDesktopWindow);
    router->push(path);
    QWidget* page = router->currentPage();
    ASSERT_NE(page, nullptr);
    // Laid out as shown: the move has ended, the page's loads are in and the
    // layouts they asked for have run.
    ASSERT_TRUE(waitUntil([&] { return !router->isTransitionRunning() && page->isVisible(); }));
    ASSERT_TRUE(waitForLoads());
    layOut();
    const QList<QWidget*> stops = tabStops(page);
    ASSERT_FALSE(stops.isEmpty()) << GetParam();

    for (QWidget* w : stops) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << GetParam() << ": " << w->metaObject()->className() << " has no name";
        const auto role = face->role();
        // The screen's title is a stop too, a heading; so are the texts a
        // reader reaches by Tab (a price, a fact).
        EXPECT_TRUE(role == QAccessible::Button || role == QAccessible::Heading ||
                    role == QAccessible::StaticText)
            << GetParam() << ": " << w->metaObject()->className() << " role " << int(role);
    }
    for (int i = 1; i < stops.size(); ++i) {
        QWidget* a = stops[i - 1];
        QWidget* b = stops[i];
        // Compared where they share a frame: in the same scrolled column, or both outside one.
        QAbstractScrollArea* sa = scrollerOf(a);
        if (sa != scrollerOf(b)) continue;
        QWidget* frame = sa ? sa->viewport() : page;
        EXPECT_TRUE(follows(a, b, frame)) << GetParam() << ": " << a->accessibleName().toStdString()
                                          << " then " << b->accessibleName().toStdString();
    }

    // Tab moves from the first stop to the second, and Escape goes back.
    stops.first()->setFocus(Qt::TabFocusReason);
    if (stops.size() > 1) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), stops[1]) << GetParam();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(router->location(), "/home/main") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyboardTest,
                         ::testing::Values("/shop/4", "/services", "/news", "/news/1", "/faq",
                                           "/notifications", "/maintenance"));

}  // namespace
}  // namespace zarvel::testing
