// A menu row of the profile tab (icon, title, optional colour, trailing icon) and
// the section that stacks such rows on a rounded card under an optional heading.
#pragma once

#include <QColor>

#include <functional>
#include <optional>

#include "toolkit/ui/controls/pressable.h"

class QVBoxLayout;

namespace zarvel::app {

class SettingsTile : public tk::Pressable {
    Q_OBJECT
public:
    // The icon and title take `color` (gold and textPrimary without one); the
    // trailing icon defaults to a chevron towards the end edge in textMuted.
    SettingsTile(const QString& iconName, const QString& title, std::function<void()> action,
                 std::optional<QColor> color = std::nullopt,
                 std::optional<QString> trailingIcon = std::nullopt, QWidget* parent = nullptr);

    QString title() const { return text(); }
    // How far from the end edge something shown before the trailing icon stands.
    static int trailingRoom();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
    std::optional<QColor> color_;
    QString trailingIcon_;
};

class SettingsSection : public QWidget {
    Q_OBJECT
public:
    // The heading is left out when empty.
    explicit SettingsSection(const QString& heading, QWidget* parent = nullptr);
    void addTile(SettingsTile* tile);

private:
    class Plate;
    Plate* plate_;
    QVBoxLayout* tiles_;
};

}  // namespace zarvel::app
