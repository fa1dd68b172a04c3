// Pieces the date and time pickers share: the dialog window, its surface,
// the dimmed window behind it, labels and buttons in the picker's colours.
#pragma once

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include "toolkit/ui/style.h"
#include "toolkit/ui/transition.h"

namespace tk::picker {

// QLabel draws plain text in the palette's WindowText colour, so a changed copy of the palette is
// set back on the label. The parent owns the label.
inline QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

inline ButtonStyle dialogButton(const PickerStyle& style) {
    ButtonStyle s;
    s.text = style.primary;
    s.font = style.buttonFont;
    s.padding = {16, 8, 16, 8};
    s.radius = 20;
    // The pressed overlay takes twice the hover weight, so a press stands out from hovering.
    s.hoverOverlay = blend(Qt::transparent, style.primary, 0.1);
    s.pressedOverlay = blend(Qt::transparent, style.primary, 0.2);
    s.focusRing = style.primary;
    s.disabledText = style.muted;
    return s;
}

inline IconButtonStyle navigationButton(const PickerStyle& style) {
    IconButtonStyle s;
    s.size = 40;
    s.iconSize = 24;
    s.icon = style.text;
    s.disabledIcon = blend(Qt::transparent, style.muted, 0.5);
    // Half of the size above: at that radius the corners of a 40-pixel square meet in a circle.
    s.radius = 20;
    s.hoverOverlay = blend(Qt::transparent, style.text, 0.08);
    s.pressedOverlay = blend(Qt::transparent, style.text, 0.14);
    s.focusRing = style.primary;
    return s;
}

// A frameless dialog window with its own rounded surface.
inline void prepareWindow(QDialog* dialog) {
    // This replaces all window flags, and Qt hides a visible widget when they change, so prepare
    // the dialog before showing it.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Lets what is behind the window show outside the rounded corners; the dialog must therefore
    // paint its own background, as paintSurface does.
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setModal(true);
}

inline void paintSurface(QWidget* widget, const PickerStyle& style) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so the rectangle below moves in by half a pixel. In a
    // 300-pixel wide widget the path runs from 0.5 to 299.5 and the outline covers exactly the
    // first and last pixel columns.
    painter.setPen(QPen(style.outline, 1));
    painter.setBrush(style.surface);
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), style.radius,
                            style.radius);
}

// Dims the caller's window while a picker is open.
class Scrim : public QWidget {
public:
    // The size is taken once, here. raise() puts the scrim above the window's existing children,
    // and show() is needed because a child added to a visible window stays hidden until shown.
    Scrim(QWidget* window, const QColor& color) : QWidget(window), color_(color) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

// Pads with zeros to at least two digits: 7 gives "07", while 12 stays "12".
inline QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace tk::picker
