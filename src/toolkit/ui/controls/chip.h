// A small rounded label with an optional icon that can be selected; selection
// blends fill, outline and colours over the style's duration. Tapping emits
// clicked(); the owner decides what selection means.
#pragma once

#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/style.h"

namespace tk {

class Transition;

class Chip : public Pressable {
    Q_OBJECT
public:
    explicit Chip(const ChipStyle& style, const QString& text = {}, QWidget* parent = nullptr);

    // The label, through the one-line text cap (hides QAbstractButton's).
    void setText(const QString& text);

    void setChipStyle(const ChipStyle& style);
    const ChipStyle& chipStyle() const { return style_; }
    void setIconName(const QString& name);
    QString iconName() const { return iconName_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // A chip that only shows (feature lists): no hand cursor, no focus, and a
    // reader hears it as text, not as something to check.
    void setInteractive(bool interactive);
    // One of a row where a single chip is chosen: a reader hears a radio button.
    void setExclusive(bool exclusive);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    ChipStyle style_;
    QString iconName_;
    bool selected_ = false;
    Transition* selection_;
};

}  // namespace tk
