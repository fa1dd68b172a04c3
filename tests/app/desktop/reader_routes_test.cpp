// What a screen reader is told on every screen of the route map, as a table:
// signed out, as the visitor and as the administrator, each location is
// reached by a navigation from another screen, and then
//   - the focus is on the screen's title, a heading named after the screen
//     (or on the control the screen gives it, where the table says so);
//   - the window is a frame;
//   - of each set of page tabs only the chosen one is selected, and of each
//     set of radio buttons (the category chips) exactly one is checked;
//   - the section titles the table lists are headings;
//   - every focus stop has a name;
//   - a password field, typed into, reports none of the typed characters in
//     any text a reader may ask of it.
// Read through Qt's accessibility interfaces, which the platform's bridge
// (AT-SPI) hands on as they are. Offscreen, Qt sends no accessibility events:
// the journeys check the bridge itself, the password field's events among it.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QWidget>

#include <vector>

#include "app/screens/main/main_tab.h"
#include "app/widgets/dashboard_widgets/ad_card.h"
#include "app/widgets/dashboard_widgets/ads_carousel.h"
#include "desktop_fixture.h"
#include "toolkit/ui/interaction/keyboard.h"

using namespace zarvel::testing;

namespace {

// ---- the table ------------------------------------------------------------------

enum class Who { signedOut, visitor, administrator };

struct RouteCase {
    Who who;
    const char* location;
    // The name of the heading that has the focus after the navigation; or,
    // with `focusRole` other than a heading, the control the screen focuses.
    // Null where the screen has no title to focus.
    const char* focusName;
    QAccessible::Role focusRole = QAccessible::Heading;
    // Headings that the screen's sections must show besides its title.
    QStringList sectionHeadings = {};
    bool hasRadioChips = false;
    bool hasPageTabs = false;
    bool hasPassword = false;
};

const char* whoName(Who who) {
    switch (who) {
        case Who::signedOut:
            return "signed out";
        case Who::visitor:
            return "the visitor";
        case Who::administrator:
            return "the administrator";
    }
    return "";
}

// The screen a navigation starts from: a plain one, shown to everybody.
constexpr char kFrom[] = "/faq";

const std::vector<RouteCase>& routeCases() {
    static const std::vector<RouteCase> cases = [] {
        const Who out = Who::signedOut;
        const Who visitor = Who::visitor;
        const Who admin = Who::administrator;
        const auto H = QAccessible::Heading;
        std::vector<RouteCase> c = {
            {out, "/auth/login", "تسجيل الدخول", H, {}, false, false, true},
            {out, "/auth/register", "إنشاء حساب جديد", H, {}, false, false, true},
            {out, "/auth/forgot-password", "نسيت كلمة المرور"},
            {out, "/home/main", "الرئيسية", H, {QStringLiteral("وحدات معروضة")}, true, true},
            {out, "/home/map", "الخريطة", H, {}, false, true},
            {out, "/home/stations", "المحطات", H, {}, false, true},
            {out, "/home/profile", "الملف الشخصي", H, {}, false, true},
            {out, "/shop/1", "\u200f\u0645\u062a\u062c\u0631 \u2066#1\u2069"},
            {out, "/property/1", "محل تجاري 101 - القاهرة الجديدة"},
            {out, "/compare", "مقارنة المتاجر"},
            // The query field takes the focus: the screen is there to type in.
            {out, "/search", "ابحث عن محطة، متجر...", QAccessible::EditableText},
            {out, "/services", "خدمات الشركة"},
            {out, "/faq", "الأسئلة الشائعة"},
            {out, "/news", "الأخبار"},
            {out, "/station/1", "محطة زارفل التجمع الخامس"},
            {out, "/news/1", "عنوان الخبر"},
            {out, "/maintenance", "قريباً", H, {QStringLiteral("تواصل معنا")}},
            {visitor, "/home/bookings", "حجوزاتي", H, {}, false, true},
            {visitor, "/home/profile", "الملف الشخصي", H, {}, false, true},
            {visitor, "/book-visit/1", "حجز زيارة"},
            {visitor, "/notifications", "الإشعارات"},
            {visitor, "/profile/edit", "تعديل الملف الشخصي"},
            {admin, "/app-admin", "لوحة التطبيق", H, {}, false, true},
            {admin, "/admin/dashboard", "لوحة التحكم", H, {}, false, true},
            {admin, "/admin/live", "المباشر", H, {}, false, true},
            {admin, "/admin/ai", "الذكاء الاصطناعي", H, {}, false, true},
            {admin, "/admin/contracts", "العقود", H, {}, false, true},
            {admin, "/admin/settings", "الإعدادات", H, {}, false, true},
        };
        return c;
    }();
    return cases;
}

// ---- reading the tree -------------------------------------------------------------

QAccessibleInterface* iface(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

QString describe(QWidget* widget) {
    QAccessibleInterface* i = iface(widget);
    return QStringLiteral("%1 '%2' (role 0x%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()),
             i ? i->text(QAccessible::Name) : QString(),
             QString::number(i ? int(i->role()) : -1, 16));
}

// The shown widgets of `root` whose interface has `role`, by the parent widget
// that groups them.
QMap<QWidget*, QList<QWidget*>> byParent(QWidget* root, QAccessible::Role role) {
    QMap<QWidget*, QList<QWidget*>> groups;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QAccessibleInterface* i = iface(w);
        if (i && i->role() == role) groups[w->parentWidget()] << w;
    }
    return groups;
}

// Faults of a set of exclusive choices: exactly one in `state` (selected for
// tabs, checked for radio buttons).
QStringList oneChosen(QWidget* root, QAccessible::Role role, bool tabs) {
    QStringList faults;
    const auto groups = byParent(root, role);
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QStringList chosen;
        for (QWidget* w : it.value()) {
            const QAccessible::State s = iface(w)->state();
            const bool on = tabs ? bool(s.selected) : bool(s.checked);
            if (on) chosen << describe(w);
        }
        if (chosen.size() != 1)
            faults << QStringLiteral("%1 of %2 %3 chosen in one set: %4")
                          .arg(chosen.size())
                          .arg(it.value().size())
                          .arg(tabs ? QStringLiteral("tabs") : QStringLiteral("radio buttons"),
                               chosen.join(QStringLiteral(", ")));
    }
    return faults;
}

QStringList headingNames(QWidget* root) {
    QStringList names;
    const auto groups = byParent(root, QAccessible::Heading);
    for (const QList<QWidget*>& group : groups)
        for (QWidget* w : group) names << iface(w)->text(QAccessible::Name);
    return names;
}

class ReaderRoutes : public DesktopFixture {
protected:
    // Reaches `c.location` by a navigation from another screen; false when the
    // router did not settle there.
    bool navigate(const RouteCase& c) {
        tk::Router& shown = openLoaded(QString::fromLatin1(kFrom));
        shown.activateWindow();
        QApplication::setActiveWindow(&shown);
        shown.push(QString::fromLatin1(c.location));
        return waitUntil([&] { return !shown.isTransitionRunning(); }) && waitForLoads();
    }

    void check(const RouteCase& c) {
        const QString where =
            QStringLiteral("%1, %2").arg(QString::fromLatin1(c.location), whoName(c.who));
        SCOPED_TRACE(where.toStdString());
        ASSERT_TRUE(navigate(c));
        QWidget* window = router->window();

        QAccessibleInterface* frame = iface(window);
        EXPECT_TRUE(frame && frame->role() == QAccessible::Window)
            << qPrintable(where) << ": the window is " << qPrintable(describe(window));

        QWidget* focused = QApplication::focusWidget();
        QAccessibleInterface* focus = focused ? iface(focused) : nullptr;
        if (c.focusName) {
            EXPECT_TRUE(focus && focus->role() == c.focusRole &&
                        focus->text(QAccessible::Name) == QString::fromUtf8(c.focusName))
                << qPrintable(where) << ": the focus is on "
                << qPrintable(focused ? describe(focused) : QStringLiteral("nothing"))
                << ", not on '" << c.focusName << "'";
        }

        const QStringList headings = headingNames(window);
        for (const QString& section : c.sectionHeadings)
            EXPECT_TRUE(headings.contains(section))
                << qPrintable(where) << ": no heading '" << qPrintable(section) << "' among "
                << qPrintable(headings.join(QStringLiteral(", ")));

        const QStringList tabFaults = oneChosen(window, QAccessible::PageTab, true);
        EXPECT_TRUE(tabFaults.isEmpty())
            << qPrintable(where)
            << ": page tabs: " << qPrintable(tabFaults.join(QStringLiteral("; ")));
        if (c.hasPageTabs) {
            EXPECT_FALSE(byParent(window, QAccessible::PageTab).isEmpty())
                << qPrintable(where) << ": no page tabs";
        }
        const QStringList radioFaults = oneChosen(window, QAccessible::RadioButton, false);
        EXPECT_TRUE(radioFaults.isEmpty())
            << qPrintable(where)
            << ": chips: " << qPrintable(radioFaults.join(QStringLiteral("; ")));
        if (c.hasRadioChips) {
            EXPECT_FALSE(byParent(window, QAccessible::RadioButton).isEmpty())
                << qPrintable(where) << ": the chips are no radio buttons";
        }

        for (QWidget* stop : tk::keyboard::focusChain(window)) {
            QAccessibleInterface* i = iface(stop);
            EXPECT_TRUE(i && !i->text(QAccessible::Name).trimmed().isEmpty())
                << qPrintable(where)
                << ": a focus stop without a name: " << qPrintable(describe(stop));
        }

        if (c.hasPassword) checkPasswords(where, window);
    }

    // Types into every password field and reads it back as a reader would.
    static void checkPasswords(const QString& where, QWidget* window) {
        const QString secret = QStringLiteral("zq7#Kw");
        const auto carries = [&](const QString& text) {
            return std::any_of(secret.begin(), secret.end(),
                               [&](QChar ch) { return text.contains(ch); });
        };
        int fields = 0;
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            if (!field->isVisible() || field->echoMode() == QLineEdit::Normal) continue;
            ++fields;
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, secret);
            QTest::keyClick(field, Qt::Key_Backspace);
            ASSERT_EQ(field->text(), secret.chopped(1));
            QAccessibleInterface* i = iface(field);
            ASSERT_NE(i, nullptr);
            const QString name = describe(field);
            EXPECT_EQ(i->role(), QAccessible::EditableText) << qPrintable(where);
            EXPECT_TRUE(i->state().passwordEdit) << qPrintable(where) << ": " << qPrintable(name);
            QStringList read;
            for (auto t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
                read << i->text(t);
            if (QAccessibleTextInterface* text = i->textInterface()) {
                read << text->text(0, text->characterCount());
                int start = 0;
                int end = 0;
                for (int at = 0; at < secret.size(); ++at)
                    for (auto b : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                   QAccessible::LineBoundary})
                        read << text->textAtOffset(at, b, &start, &end);
            }
            for (const QString& r : read)
                EXPECT_FALSE(carries(r)) << qPrintable(where) << ": " << qPrintable(name)
                                         << " reads '" << qPrintable(r) << "'";
            field->clear();
        }
        EXPECT_GT(fields, 0) << qPrintable(where) << ": no password field shown";
    }

    void checkAll(Who who) {
        int checked = 0;
        for (const RouteCase& c : routeCases()) {
            if (c.who != who) continue;
            check(c);
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
};

TEST_F(ReaderRoutes, EveryRouteSignedOut) {
    checkAll(Who::signedOut);
}

TEST_F(ReaderRoutes, EveryRouteAsTheVisitor) {
    signInAs(ReferenceServer::visitorAccount());
    checkAll(Who::visitor);
}

TEST_F(ReaderRoutes, EveryRouteAsTheAdministrator) {
    signInAsAdmin();
    checkAll(Who::administrator);
}

// The banner carousel keeps its slides side by side: only the one in view is
// a stop for Tab and in a reader's tree, named by its banner, as it turns.
TEST_F(ReaderRoutes, OnlyTheBannerInViewIsReachable) {
    tk::Router& shown = openLoaded(QStringLiteral("/home/main"));
    auto* carousel = shown.findChild<zarvel::app::AdsCarousel*>();
    ASSERT_NE(carousel, nullptr);
    ASSERT_GE(carousel->pageCount(), 2) << "the demo data shows several banners";
    for (int turn = 0; turn < carousel->pageCount(); ++turn) {
        SCOPED_TRACE(turn);
        QStringList reachable;
        for (QWidget* stop : tk::keyboard::focusChain(&shown))
            if (qobject_cast<zarvel::app::AdCard*>(stop)) reachable << describe(stop);
        zarvel::app::AdCard* inView = carousel->card(carousel->currentPage());
        ASSERT_NE(inView, nullptr);
        EXPECT_EQ(reachable, QStringList{describe(inView)});
        EXPECT_FALSE(iface(inView)->text(QAccessible::Name).isEmpty());
        for (int i = 0; i < carousel->pageCount(); ++i)
            EXPECT_EQ(carousel->card(i)->isVisible(), i == carousel->currentPage()) << i;
        carousel->advance();
    }
}

}  // namespace
