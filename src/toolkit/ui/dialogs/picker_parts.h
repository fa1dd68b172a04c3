// Pieces the date and time pickers share: the dialog window and its surface,
// the title and headline at the top, the cancel and confirm row at the foot,
// the dimmed window behind it, labels and buttons in the picker's colours.
#pragma once

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPainter>

#include "toolkit/ui/style.h"

class QBoxLayout;
class QVBoxLayout;

namespace tk {
class Button;
}

namespace tk::picker {

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent);
// The text buttons of the action row and the round month and hour arrows.
ButtonStyle dialogButton(const PickerStyle& style);
IconButtonStyle navigationButton(const PickerStyle& style);

// Makes `dialog` a frameless modal window that paints its own rounded surface,
// and gives it its column: the title (left out when empty) and the headline,
// which the caller fills with the chosen value.
struct Header {
    QVBoxLayout* column;
    QLabel* headline;
};
Header addHeader(QDialog* dialog, const PickerStyle& style, const QString& title, int spacing);

// Cancel and confirm at the end of the last row: cancel rejects, confirm accepts.
struct Actions {
    Button* cancel;
    Button* confirm;
};
Actions addActions(QDialog* dialog, QBoxLayout* column, const PickerStyle& style,
                   const QString& cancelText, const QString& confirmText);

void paintSurface(QWidget* widget, const PickerStyle& style);

// Runs `dialog` with the window of `parent` (when there is one) dimmed behind
// it; true when the user confirmed.
bool runOverScrim(QDialog& dialog, QWidget* parent, const PickerStyle& style);

QString twoDigits(int value);

}  // namespace tk::picker
