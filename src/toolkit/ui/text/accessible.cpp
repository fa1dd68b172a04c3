#include "toolkit/ui/text/accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include "toolkit/ui/text/text_cap.h"

namespace tk::accessible {
namespace {

// What stood before the secret-masking handler: another handler, or none (the
// platform's accessibility).
QAccessible::UpdateHandler handlerBefore = nullptr;
bool maskingInstalled = false;

bool hidesItsText(QObject* object) {
    const auto* line = qobject_cast<const QLineEdit*>(object);
    return line && line->echoMode() != QLineEdit::Normal;
}

QString maskOf(const QString& text) {
    return QString(text.size(), QChar(0x2022));  // a bullet per character
}

void passOn(QAccessibleEvent* event) {
    if (handlerBefore) {
        handlerBefore(event);
        return;
    }
    // No handler before ours: Qt hands the event to the platform when none is
    // installed, so ours steps aside for this one event.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void maskSecrets(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (!hidesItsText(object)) {
        passOn(event);
        return;
    }
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
            QAccessibleTextInsertEvent masked(object, insert->changePosition(),
                                              maskOf(insert->textInserted()));
            masked.setCursorPosition(insert->cursorPosition());
            passOn(&masked);
            return;
        }
        case QAccessible::TextRemoved: {
            const auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
            QAccessibleTextRemoveEvent masked(object, remove->changePosition(),
                                              maskOf(remove->textRemoved()));
            masked.setCursorPosition(remove->cursorPosition());
            passOn(&masked);
            return;
        }
        case QAccessible::TextUpdated: {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            QAccessibleTextUpdateEvent masked(object, update->changePosition(),
                                              maskOf(update->textRemoved()),
                                              maskOf(update->textInserted()));
            masked.setCursorPosition(update->cursorPosition());
            passOn(&masked);
            return;
        }
        default:
            passOn(event);
            return;
    }
}

constexpr const char* kRole = "tkAccessibleRole";
constexpr const char* kPressable = "tkAccessiblePressable";
constexpr const char* kSelected = "tkAccessibleSelected";
constexpr const char* kScreenTitle = "tkAccessibleScreenTitle";
constexpr const char* kAnnouncer = "tkAccessibleAnnouncer";

// The window's announcement object. What it last said belongs to the language
// it was said in: a change of language takes it out of sight, so that nobody
// reading the window later comes upon it.
class Announcer : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            hide();
            setAccessibleName(QString());
        }
        QWidget::changeEvent(event);
    }
};

// A top-level window of no Qt class of its own (a plain QWidget, or one of
// ours built on it): Qt exposes it as a client area, which AT-SPI calls a
// filler, where a reader expects the application's frame. Dialogs, main
// windows and menus keep Qt's own interfaces.
bool isPlainWindow(const QWidget* widget) {
    if (!widget->isWindow() || widget->windowType() != Qt::Window) return false;
    const QMetaObject* meta = widget->metaObject();
    // Our classes live in namespaces; the first Qt class up the chain decides.
    while (meta && meta->className()[0] != 'Q') meta = meta->superClass();
    return meta == &QWidget::staticMetaObject;
}

// Reads the role and the press action from the widget on every call, so a
// later setRole() on a widget whose interface exists already still counts.
class Interface : public QAccessibleWidget {
public:
    explicit Interface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        // A button painted by the toolkit is named by its text unless told otherwise.
        if (t == QAccessible::Name && own.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(widget()))
                return text::capLine(button->text());
        return own;
    }
    QAccessible::Role role() const override {
        const QVariant role = widget()->property(kRole);
        if (role.isValid()) return static_cast<QAccessible::Role>(role.toInt());
        return isPlainWindow(widget()) ? QAccessible::Window : QAccessibleWidget::role();
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable() && widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (pressable() && name == pressAction() && widget()->isEnabled()) {
            QMetaObject::invokeMethod(widget(), "click");
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant checked = widget()->property("tkAccessibleChecked");
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget());
                   button && button->isCheckable()) {
            // Qt's own button interface would say this; ours stands in its place.
            s.checkable = true;
            s.checked = button->isChecked();
        }
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        } else if (role() == QAccessible::PageTab) {
            // A reader announces the current tab as selected.
            s.selectable = true;
            s.selected = s.checked;
        }
        return s;
    }

private:
    bool pressable() const { return widget()->property(kPressable).toBool(); }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || (!widget->property(kRole).isValid() && !isPlainWindow(widget))) return nullptr;
    return new Interface(widget);
}

// Drops the interface Qt made for `widget` before ours could answer, so the
// next query builds ours.
void dropForeignInterface(QWidget* widget) {
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget);
        cached && !dynamic_cast<Interface*>(cached)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    }
}

// Qt asks the factories from the last installed to the first, and the widgets
// module installs its own with the application: ours goes after it, or Qt's
// would answer first for the classes it knows (a QAbstractButton subclass
// without its own meta-object reads as QAbstractButton, and gets a plain button).
void installFactory() {
    static const bool installed = [] {
        QAccessible::removeFactory(factory);
        QAccessible::installFactory(factory);
        // The windows made before (the host's, which the module is shown in)
        // were exposed without us.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (isPlainWindow(window)) dropForeignInterface(window);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

void setRole(QWidget* widget, QAccessible::Role role, bool pressable) {
    installFactory();
    widget->setProperty(kRole, static_cast<int>(role));
    widget->setProperty(kPressable, pressable);
    // Qt caches one interface per object: if one was made before the role was
    // known (a name set first, an event sent while a reader listens), it is
    // Qt's default one and would keep the wrong role. Drop it so the next
    // query builds ours.
    dropForeignInterface(widget);
}

void setName(QWidget* widget, const QString& name) {
    widget->setAccessibleName(text::capLine(name));
}

void setDescription(QWidget* widget, const QString& description) {
    widget->setAccessibleDescription(text::capParagraph(description));
}

void setSelected(QWidget* widget, bool selected) {
    const QVariant before = widget->property(kSelected);
    widget->setProperty(kSelected, selected);
    if (before.isValid() && before.toBool() == selected) return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void setHeading(QWidget* widget, const QString& name) {
    setRole(widget, QAccessible::Heading);
    setName(widget, name);
}

void setScreenTitle(QWidget* widget) {
    widget->setProperty(kScreenTitle, true);
    // Reachable for the focus a navigation gives it, and for Tab and Shift+Tab
    // like any text a sighted user reads; it draws no focus ring of its own.
    if (widget->focusPolicy() == Qt::NoFocus) widget->setFocusPolicy(Qt::TabFocus);
}

QWidget* screenTitleIn(const QWidget* page) {
    if (!page) return nullptr;
    const auto titles = page->findChildren<QWidget*>();
    for (QWidget* title : titles)
        if (title->property(kScreenTitle).toBool() && title->isVisibleTo(page) &&
            !title->accessibleName().isEmpty())
            return title;
    return nullptr;
}

bool focusOnControlIn(const QWidget* page) {
    const QWidget* focused = page->window()->focusWidget();
    return focused && focused->isVisible() && page->isAncestorOf(focused) &&
           !focused->property(kScreenTitle).toBool() && !qobject_cast<const QScrollArea*>(focused);
}

void focusScreenTitle(QWidget* page) {
    if (QWidget* title = screenTitleIn(page); title && page->isVisible())
        title->setFocus(Qt::OtherFocusReason);
}

void announce(QWidget* widget, const QString& text) {
    // Qt 6.4 has no announcement event, and a name change is spoken only for the
    // focused object. What Orca speaks of any window, wherever the focus is, is
    // a notification that becomes shown: the window keeps one such object, with
    // nothing to paint and no input, and each announcement shows it again under
    // its new name.
    if (!widget || text.isEmpty()) return;
    QWidget* window = widget->window();
    if (!window->isVisible()) return;  // nobody reads a window not shown
    auto* announcer =
        window->findChild<QWidget*>(QLatin1String(kAnnouncer), Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new Announcer(window);
        announcer->setObjectName(QLatin1String(kAnnouncer));
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setGeometry(0, 0, 1, 1);
        setRole(announcer, QAccessible::Notification);
    }
    announcer->hide();
    setName(announcer, text);
    announcer->show();
}

void maskSecretTextEvents() {
    if (maskingInstalled) return;
    maskingInstalled = true;
    handlerBefore = QAccessible::installUpdateHandler(&maskSecrets);
}

}  // namespace tk::accessible
