// The operations console's frame ("/admin/*"): the current console page fills
// the window above the standard bottom bar of five entries. A tap on an entry
// goes to its page (the location is replaced); the selected entry follows the
// page shown.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tk {
class BottomNavigationBar;
class Router;
}  // namespace tk

namespace zarvel::app {

class AdminScreen : public QWidget {
    Q_OBJECT
public:
    // `content` is the console shell's inner area; `location` the page it is
    // entered at.
    explicit AdminScreen(QWidget* content, const QString& location = QString(),
                         QWidget* parent = nullptr);

    // The five page paths, in bar order.
    static const QStringList& pagePaths();
    // The entry of a location inside the console, or -1.
    static int pageIndexOf(const QString& location);

    tk::BottomNavigationBar* bar() const { return bar_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void followLocation(const QString& location);
    // The widgets Tab visits, in reading order.
    QList<QWidget*> tabOrder() const;

    QWidget* content_;
    tk::BottomNavigationBar* bar_;
    QPointer<tk::Router> router_;
};

}  // namespace zarvel::app
