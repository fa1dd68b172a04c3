// Custom-painted push buttons. `Button` shows a label with an optional leading
// icon (primary, outlined, text and compact looks come from its style record)
// and can turn busy: a small progress ring replaces the label and presses are
// ignored. `IconButton` is an icon alone on a round or rounded-square plate.
#pragma once

#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/style.h"

namespace tk {

class ProgressRing;

class Button : public Pressable {
    Q_OBJECT
public:
    explicit Button(const ButtonStyle& style, const QString& text = {}, QWidget* parent = nullptr);

    // The label, through the one-line text cap (hides QAbstractButton's).
    void setText(const QString& text);

    void setButtonStyle(const ButtonStyle& style);
    const ButtonStyle& buttonStyle() const { return style_; }
    // A Material icon ligature name shown before the label; empty for none.
    void setIconName(const QString& name);
    QString iconName() const { return iconName_; }
    // A label in parts, for texts whose parts differ in colour
    // ("no account? " + "register now" in the accent colour). Replaces text().
    void setRichParts(const QStringList& parts, const QList<QColor>& colors);

    // Busy: the label gives way to a progress ring and the button is disabled
    // until busy ends, which restores the enabled state it had before.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRing();
    int contentWidth() const;

    ButtonStyle style_;
    QString iconName_;
    QStringList parts_;
    QList<QColor> partColors_;
    bool busy_ = false;
    bool enabledBeforeBusy_ = true;
    ProgressRing* ring_ = nullptr;
};

class IconButton : public Pressable {
    Q_OBJECT
public:
    // `accessibleName` is what a screen reader says (an icon has no visible text).
    IconButton(const IconButtonStyle& style, const QString& iconName, const QString& accessibleName,
               QWidget* parent = nullptr);

    void setIconButtonStyle(const IconButtonStyle& style);
    const IconButtonStyle& iconButtonStyle() const { return style_; }
    void setIconName(const QString& name);
    QString iconName() const { return iconName_; }
    void setIconColor(const QColor& color);

    QSize sizeHint() const override { return {style_.size, style_.size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconButtonStyle style_;
    QString iconName_;
};

}  // namespace tk
