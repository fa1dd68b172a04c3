// Every screen of the route map, walked offscreen as a screen reader would meet
// it: each widget that takes keyboard focus has a name to speak and a role that
// says what it does.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include <set>

#include "desktop_fixture.h"
#include "toolkit/ui/interaction/keyboard.h"

using namespace zarvel::testing;

namespace {

// Roles a focus stop may have: something to press, choose, tick, set or type
// in, or to read.
const std::set<QAccessible::Role> kFocusRoles = {
    QAccessible::Button,      QAccessible::PageTab,      QAccessible::CheckBox,
    QAccessible::SpinBox,     QAccessible::EditableText, QAccessible::ListItem,
    QAccessible::RadioButton, QAccessible::ComboBox,     QAccessible::Link,
    QAccessible::PageTabList,  // a pager of pictures, turned by the arrows
    QAccessible::Heading,      // the screen's title
    QAccessible::StaticText,   // a text a reader reaches by Tab (a price, a fact)
};

QString describe(QWidget* widget, const QAccessibleInterface* iface) {
    return QStringLiteral("%1 '%2' role 0x%3 name '%4'")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             QString::number(iface ? int(iface->role()) : -1, 16),
             iface ? iface->text(QAccessible::Name) : QString());
}

// The stops Tab visits in `root`'s window that a reader could not use.
QStringList unusableStops(QWidget* root) {
    QStringList faults;
    for (QWidget* widget : tk::keyboard::focusChain(root->window())) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        const bool named = iface && !iface->text(QAccessible::Name).trimmed().isEmpty();
        const bool fits = iface && kFocusRoles.count(iface->role()) > 0;
        if (!named || !fits) faults << describe(widget, iface);
    }
    return faults;
}

class ReaderWalk : public DesktopFixture {
protected:
    void walk(const QStringList& locations) {
        qsizetype stops = 0;
        for (const QString& location : locations) {
            SCOPED_TRACE(location.toStdString());
            tk::Router& shown = openLoaded(location);
            stops += tk::keyboard::focusChain(&shown).size();
            const QStringList faults = unusableStops(&shown);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        }
        EXPECT_GT(stops, 3 * locations.size()) << "the walk met the screens' controls";
    }
};

TEST_F(ReaderWalk, EveryScreenSignedOut) {
    QStringList locations = routeMapLocations();
    locations << QStringLiteral("/no/such/page") << QStringLiteral("/station/999999")
              << QStringLiteral("/property/999999");
    walk(locations);
}

TEST_F(ReaderWalk, EveryScreenSignedInAsAdministrator) {
    signInAsAdmin();
    walk(routeMapLocations());
}

}  // namespace
