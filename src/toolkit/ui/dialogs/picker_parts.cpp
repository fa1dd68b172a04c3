/*
 * Builds the common shell of a picker and runs it. addHeader() prepares the dialog window and
 * returns the column the caller fills, addActions() closes that column with its buttons, and
 * paintSurface() is meant for the dialog's paintEvent(). runOverScrim() dims the parent's window,
 * attaches a BackdropTaker and blocks until the dialog is answered. The taker and paintSurface()
 * meet only in a dynamic property on the dialog, which holds the picture of the window behind.
 */
#include "toolkit/ui/dialogs/picker_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/paint/transition.h"

namespace tk::picker {
namespace {

// Dims the caller's window while a picker is open.
class Scrim : public QWidget {
public:
    Scrim(QWidget* window, const QColor& color) : QWidget(window), color_(color) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Sized once, when the picker opens; nothing here follows a later resize of the window.
        setGeometry(window->rect());
        raise();
        // A child added to a window that is already visible stays hidden until it is shown.
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

// What the window behind a picker shows under it, dimmed, taken once the
// picker has its place: painted under the rounded surface, so that its
// corners show the window rather than black where no compositor blends a
// translucent window.
constexpr char kBackdrop[] = "tk_pickerBackdrop";

class BackdropTaker : public QObject {
public:
    BackdropTaker(QDialog* dialog, QWidget* window) : QObject(dialog), window_(window) {
        // The dialog owns this object, so the filter lives as long as the dialog. It has to be
        // installed before exec() to see the first Show.
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = static_cast<QWidget*>(watched);
        // Taken again whenever the picker is placed (it is centred after it shows).
        const QEvent::Type type = event->type();
        const bool placed = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
        // Moves and resizes before the dialog is visible are skipped; the Show that follows takes
        // the picture.
        if (placed && window_ && dialog->isVisible()) {
            // Goes through global coordinates because the dialog is a window of its own: with the
            // window at (100, 100) and the dialog at (300, 250), the grab starts at (200, 150).
            // The scrim is a child of the window and so is in the picture, while the dialog is
            // not.
            const QPoint at = window_->mapFromGlobal(dialog->mapToGlobal(QPoint()));
            dialog->setProperty(kBackdrop, window_->grab(QRect(at, dialog->size())));
            dialog->update();
        }
        // The event is only observed; the dialog still has to handle it.
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

ButtonStyle dialogButton(const PickerStyle& style) {
    ButtonStyle s;
    s.text = style.primary;
    s.font = style.buttonFont;
    s.padding = {16, 8, 16, 8};
    s.radius = 20;
    s.pressable.hoverOverlay = blend(Qt::transparent, style.primary, 0.1);
    s.pressable.pressedOverlay = blend(Qt::transparent, style.primary, 0.2);
    s.pressable.focusRing = style.primary;
    s.disabledText = style.muted;
    return s;
}

IconButtonStyle navigationButton(const PickerStyle& style) {
    IconButtonStyle s;
    s.size = 40;
    s.iconSize = 24;
    s.icon = style.text;
    s.disabledIcon = blend(Qt::transparent, style.muted, 0.5);
    // Half of size, which makes the button a circle; change the two together.
    s.radius = 20;
    s.pressable.hoverOverlay = blend(Qt::transparent, style.text, 0.08);
    s.pressable.pressedOverlay = blend(Qt::transparent, style.text, 0.14);
    s.pressable.focusRing = style.primary;
    return s;
}

Header addHeader(QDialog* dialog, const PickerStyle& style, const QString& title, int spacing) {
    // Set before the dialog is shown, since changing window flags hides a visible widget.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setModal(true);
    dialog->setAccessibleName(title);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(spacing);
    if (!title.isEmpty()) column->addWidget(label(title, style.titleFont, style.muted, dialog));
    // Starts empty; the label belongs to the dialog, and the returned pointers are only for the
    // caller's use.
    QLabel* headline = label(QString(), style.headlineFont, style.text, dialog);
    column->addWidget(headline);
    return {column, headline};
}

// Call it after the picker's own content is in the column, because the row is appended at the end.
// Cancel is created first, so it also comes first in the Tab order.
Actions addActions(QDialog* dialog, QBoxLayout* column, const PickerStyle& style,
                   const QString& cancelText, const QString& confirmText) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new Button(dialogButton(style), cancelText, dialog);
    auto* confirm = new Button(dialogButton(style), confirmText, dialog);
    row->addWidget(cancel);
    row->addWidget(confirm);
    column->addLayout(row);
    QObject::connect(cancel, &Button::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &Button::clicked, dialog, &QDialog::accept);
    return {cancel, confirm};
}

void paintSurface(QWidget* widget, const PickerStyle& style) {
    QPainter painter(widget);
    const QPixmap backdrop = widget->property(kBackdrop).value<QPixmap>();
    // Drawn before the surface so that it remains visible only outside the rounded corners.
    // Without a parent there is no taker, the property is unset and the pixmap is null.
    if (!backdrop.isNull()) painter.drawPixmap(0, 0, backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style.outline, 1));
    painter.setBrush(style.surface);
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), style.radius,
                            style.radius);
}

bool runOverScrim(QDialog& dialog, QWidget* parent, const PickerStyle& style) {
    // Created before the taker, so that the window is already dimmed when its picture is taken.
    QPointer<Scrim> scrim = parent ? new Scrim(parent->window(), style.scrim) : nullptr;
    if (parent) new BackdropTaker(&dialog, parent->window());
    const int result = dialog.exec();
    // exec() runs a nested event loop in which the window may be destroyed along with its scrim;
    // the QPointer is then null and the delete does nothing.
    delete scrim.data();
    return result == QDialog::Accepted;
}

QString twoDigits(int value) {
    // Pads to a width of two with zeros: 7 gives "07", 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace tk::picker
