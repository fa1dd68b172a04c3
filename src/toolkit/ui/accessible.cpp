/*
 * Keeps a widget's role in dynamic properties and answers accessibility queries from them. setRole
 * installs the factory and writes the properties; when Qt asks for an interface, the factory reads
 * them and builds one, or returns null for an object that has no role. Role and pressable flag are
 * copied into the interface at that point, so a later setRole does not reach an interface already
 * built. Enabled and checked state are read afresh on each query.
 */
#include "toolkit/ui/accessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include "toolkit/ui/text_cap.h"

namespace tk::accessible {
namespace {

constexpr const char* kRole = "tkAccessibleRole";
constexpr const char* kPressable = "tkAccessiblePressable";

class Interface : public QAccessibleWidget {
public:
    Interface(QWidget* widget, QAccessible::Role role, bool pressable)
        : QAccessibleWidget(widget, role), pressable_(pressable) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable_ && widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (pressable_ && name == pressAction() && widget()->isEnabled()) {
            // Invoked by name at run time, so the widget needs no particular base class, but its
            // click must be a slot or otherwise invokable.
            QMetaObject::invokeMethod(widget(), "click");
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant checked = widget()->property("tkAccessibleChecked");
        // A widget that never set the property is reported as not checkable, which differs from
        // checkable but unchecked.
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        return s;
    }

private:
    bool pressable_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRole);
    if (!role.isValid()) return nullptr;
    return new Interface(widget, static_cast<QAccessible::Role>(role.toInt()),
                         widget->property(kPressable).toBool());
}

}  // namespace

void setRole(QWidget* widget, QAccessible::Role role, bool pressable) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRole, static_cast<int>(role));
    widget->setProperty(kPressable, pressable);
}

void setName(QWidget* widget, const QString& name) {
    widget->setAccessibleName(text::capLine(name));
}

void setDescription(QWidget* widget, const QString& description) {
    widget->setAccessibleDescription(text::capParagraph(description));
}

}  // namespace tk::accessible
