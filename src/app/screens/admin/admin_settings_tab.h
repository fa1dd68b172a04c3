// The console's settings page ("/admin/settings"): three switches that show
// fixed values and spring back when changed, and five rows that do nothing.
#pragma once

#include <QList>
#include <QWidget>

namespace tk {
class Card;
class Switch;
}  // namespace tk

namespace zarvel::app {

class AdminSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit AdminSettingsTab(QWidget* parent = nullptr);

    QList<tk::Switch*> switches() const { return switches_; }
    QList<tk::Card*> linkRows() const { return links_; }

private:
    QWidget* _buildSettingSwitch(const QString& label, const QString& icon, bool fixedValue);
    QWidget* _buildSettingTile(const QString& label, const QString& icon);

    QList<tk::Switch*> switches_;
    QList<tk::Card*> links_;
};

}  // namespace zarvel::app
