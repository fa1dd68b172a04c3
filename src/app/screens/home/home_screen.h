// The frame of the five main tabs: the current tab's content fills the window
// and the pill tab bar floats over its bottom. While it exists it keeps the
// station list and the bookings fresh: every 30 seconds from its creation and
// whenever the application comes back to the foreground.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/routes/routes.h"
#include "app/theme/app_metrics.h"

class QTimer;

namespace tk {
class Router;
}

namespace zarvel::app {

class PillNavBar;
class PillNavShadow;

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    // `content` is the home shell's inner area; `location` the tab path the
    // shell is entered at, which picks the first highlighted item.
    explicit HomeScreen(QWidget* content, const QString& location = routes::home(),
                        QWidget* parent = nullptr);
    ~HomeScreen() override;

    static const QStringList& tabPaths();
    // The tab index of a location inside the shell, or -1.
    static int tabIndexOf(const QString& location);

    int selectedIndex() const;
    PillNavBar* navBar() const { return bar_; }

    // Refreshes the station list and the bookings.
    void refreshAll();

    // Inset of the floating bar from the sides and the bottom.
    static constexpr int kSideInset = AppSpacing::pageInset;
    static constexpr int kBottomInset = AppSpacing::md;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void goToTab(int index);
    void followLocation(const QString& location);
    void placeBar();

    QWidget* content_;
    PillNavShadow* shadow_;
    PillNavBar* bar_;
    QTimer* timer_;
    QPointer<tk::Router> router_;
};

}  // namespace zarvel::app
