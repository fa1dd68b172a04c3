// The map tab of the home shell. The desktop build has no map, so the body is
// the map placeholder with a counter of the stations the map data holds.
#pragma once

#include <QList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "toolkit/state/provider.h"

class QLabel;

namespace tk {
class IconButton;
}

namespace zarvel::app {

class DesktopMapPlaceholder;

class MapTab : public QWidget {
    Q_OBJECT
public:
    explicit MapTab(QWidget* parent = nullptr);

    DesktopMapPlaceholder* placeholder() const { return placeholder_; }
    // The counter chip; hidden unless the map data holds at least one entry.
    QWidget* counter() const;
    QString counterText() const;
    tk::IconButton* refreshButton() const { return refresh_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _show(const tk::AsyncValue<QList<nlohmann::json>>& value);
    void _placeCounter();

    class Counter;
    tk::Subscription<QList<nlohmann::json>> points_;
    DesktopMapPlaceholder* placeholder_;
    Counter* counter_;
    tk::IconButton* refresh_;
};

}  // namespace zarvel::app
