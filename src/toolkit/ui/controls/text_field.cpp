/*
 * Wraps a QLineEdit or a QPlainTextEdit in a widget that paints the box, floating label, icon and
 * error line around it. buildEditor makes the editor and replaces it when the field changes
 * between one line and several, so other code reaches it through editor() or checks which pointer
 * is set. Text and focus changes in the editor drive two transitions, whose values paintEvent
 * turns into colours, widths and label position. Geometry is worked out left to right and mirrored
 * last, and boxRect and contentRect serve both layout and painting.
 */
#include "toolkit/ui/controls/text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include "toolkit/ui/paint/widget_size.h"

#include <algorithm>

#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_metrics.h"

namespace tk {
namespace {
// Used twice: as the space on either side of the floating label in the outline, and between the
// text and a trailing widget.
constexpr int kNotchGap = 4;
constexpr int kTrailingInset = 8;
}  // namespace

TextField::TextField(const TextFieldStyle& style, QWidget* parent)
    : QWidget(parent), style_(style) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::IBeamCursor);
    float_ = new Transition(this, [this] { update(); });
    focus_ = new Transition(this, [this] { update(); });
    // Must follow the creation of float_, because buildEditor ends up in updateFloating, which
    // animates it.
    buildEditor();
    connect(this, &TextField::textChanged, this, [this](const QString& value) {
        // Runs only while an error is showing, so typing can change or clear an error but does not
        // raise the first one.
        if (recheck_ && hasError()) setError(recheck_(value));
    });
}

void TextField::buildEditor() {
    // Has to be read before the deletes, since text() asks the live editor. On the first call
    // there is no editor and the text starts empty.
    const QString previous = line_ || multi_ ? text() : QString();
    delete line_;
    delete multi_;
    // editor(), text() and the setters choose by which pointer is set, so neither may be left
    // pointing at a deleted editor.
    line_ = nullptr;
    multi_ = nullptr;
    if (lines_ <= 1) {
        line_ = new QLineEdit(this);
        line_->setFrame(false);
        // The text is put back before textChanged is connected, here and in the other branch, so a
        // rebuild does not report a change to listeners.
        line_->setText(previous);
        connect(line_, &QLineEdit::textChanged, this, [this](const QString& value) {
            updateFloating();
            emit textChanged(value);
        });
        connect(line_, &QLineEdit::returnPressed, this, &TextField::returnPressed);
    } else {
        multi_ = new QPlainTextEdit(this);
        multi_->setFrameShape(QFrame::NoFrame);
        // Tab moves on to the next widget instead of typing a tab character.
        multi_->setTabChangesFocus(true);
        multi_->document()->setDocumentMargin(0);
        multi_->setPlainText(previous);
        multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
            updateFloating();
            emit textChanged(multi_->toPlainText());
        });
    }
    editor()->installEventFilter(this);
    setFocusProxy(editor());
    applyEditorLook();
    // A new editor starts with Qt's defaults, so the remembered mode and hints are applied to it
    // again.
    setPasswordMode(password_);
    setInputHints(hints_);
    updateFloating();
    relayout();
    // Qt does not show a child by itself when it is created after its parent became visible.
    if (isVisible()) editor()->show();
}

QWidget* TextField::editor() const {
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(multi_);
}

void TextField::applyEditorLook() {
    QWidget* e = editor();
    e->setFont(style_.font);
    QPalette palette = e->palette();
    // The field paints its own fill under the editor, which an opaque editor background would
    // cover.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, style_.text);
    palette.setColor(QPalette::PlaceholderText, style_.hint);
    palette.setColor(QPalette::Highlight, style_.selection);
    palette.setColor(QPalette::HighlightedText, style_.selectedText);
    e->setPalette(palette);
    e->setAutoFillBackground(false);
    e->setAttribute(Qt::WA_TranslucentBackground);
    // The start edge whatever the script typed (an e-mail address in a right-to-left form).
    const Qt::Alignment start = Mirror::start(layoutDirection());
    if (line_) {
        line_->setAlignment(start | Qt::AlignVCenter);
        line_->setTextMargins(0, 0, 0, 0);
    } else {
        multi_->viewport()->setAutoFillBackground(false);
        QTextOption option = multi_->document()->defaultTextOption();
        option.setAlignment(start);
        option.setTextDirection(layoutDirection());
        multi_->document()->setDefaultTextOption(option);
    }
}

void TextField::setTextFieldStyle(const TextFieldStyle& style) {
    style_ = style;
    applyEditorLook();
    relayout();
    updateGeometry();
    update();
}

// The label decides how far the box sits below the top edge, so a new one needs both a new layout
// and a new size hint.
void TextField::setLabel(const QString& label) {
    label_ = text::capLine(label);
    updatePlaceholder();
    updateAccessibility();
    relayout();
    updateGeometry();
    update();
}

void TextField::setHint(const QString& hint) {
    hint_ = text::capLine(hint);
    updatePlaceholder();
    updateAccessibility();
}

void TextField::setLeadingIcon(const QString& iconName) {
    leadingIcon_ = iconName;
    relayout();
    update();
}

// The field owns the trailing widget: the previous one is deleted, and null just removes it. The
// test for the same widget comes first, or passing the current one again would delete it and then
// use it.
void TextField::setTrailingWidget(QWidget* widget) {
    if (trailing_ == widget) return;
    delete trailing_;
    trailing_ = widget;
    if (trailing_) {
        trailing_->setParent(this);
        trailing_->setCursor(Qt::PointingHandCursor);
        // setParent hides a widget, so it has to be shown again when the field is already visible.
        if (isVisible()) trailing_->show();
    }
    relayout();
    updateGeometry();
}

// Only the line edit has an echo mode. With several lines the flag is just remembered,
// isPasswordMode() returns false, and the mode takes effect once buildEditor makes a line edit.
void TextField::setPasswordMode(bool hidden) {
    password_ = hidden;
    if (hidden) accessible::maskSecretTextEvents();
    if (line_) line_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextField::isPasswordMode() const {
    return password_ && line_;
}

void TextField::setInputHints(Qt::InputMethodHints hints) {
    hints_ = hints;
    // hints_ keeps the caller's flags alone. Those that belong to the mode or the kind of editor
    // are added on the way, so they do not stick when the editor is replaced.
    if (line_) line_->setInputMethodHints(hints | (password_ ? Qt::ImhHiddenText : Qt::ImhNone));
    if (multi_) multi_->setInputMethodHints(hints | Qt::ImhMultiLine);
}

void TextField::setLines(int lines) {
    // Zero and negative counts are treated as one line.
    const int wanted = std::max(1, lines);
    if (wanted == lines_) return;
    const bool wasMulti = lines_ > 1;
    lines_ = wanted;
    // The editor is replaced only on a change between one line and several. Going from 3 to 5
    // lines keeps it, and with it the cursor and undo history, and just lays it out again.
    if (wasMulti != (lines_ > 1)) {
        buildEditor();
    } else {
        relayout();
    }
    updateGeometry();
}

QString TextField::text() const {
    if (line_) return line_->text();
    return multi_ ? multi_->toPlainText() : QString();
}

// If the text changes, the editor's own signal moves the label and emits textChanged, as it does
// for typing.
void TextField::setText(const QString& text) {
    if (line_) line_->setText(text);
    if (multi_) multi_->setPlainText(text);
}

void TextField::setRecheck(std::function<QString(const QString&)> check) {
    recheck_ = std::move(check);
}

// The order of the list decides which field wins; null entries are skipped. No check is run here,
// so errors must have been set before the call.
bool TextField::reportFirstError(const QList<TextField*>& fields) {
    for (TextField* field : fields) {
        if (!field || !field->hasError()) continue;
        field->editor()->setFocus(Qt::OtherFocusReason);
        accessible::announce(field, field->error());
        return true;
    }
    return false;
}

void TextField::setError(const QString& message) {
    const QString capped = text::capLine(message);
    if (error_ == capped) return;
    // The error line takes up height only while there is a message, so swapping one message for
    // another needs a repaint but no new size.
    const bool heightChanges = error_.isEmpty() != capped.isEmpty();
    error_ = capped;
    updateAccessibility();
    if (heightChanges) {
        updateGeometry();
        // In a parent without a layout nobody acts on updateGeometry, so the field resizes itself.
        if (QWidget* p = parentWidget(); p && !p->layout()) adjustSize();
    }
    update();
}

bool TextField::isLabelFloating() const {
    return !label_.isEmpty() && (focused_ || !text().isEmpty());
}

void TextField::updateFloating() {
    float_->animateTo(focused_ || !text().isEmpty() ? 1 : 0, style_.focus);
    updatePlaceholder();
}

void TextField::updatePlaceholder() {
    // With a label, the hint shows only once the label has floated out of its way.
    const bool show = label_.isEmpty() || focused_;
    const QString placeholder = show ? hint_ : QString();
    if (line_) line_->setPlaceholderText(placeholder);
    if (multi_) multi_->setPlaceholderText(placeholder);
}

void TextField::updateAccessibility() {
    // Set on the editor, not on the field, because the editor is what receives the focus. The hint
    // stands in when there is no label.
    editor()->setAccessibleName(label_.isEmpty() ? hint_ : label_);
    editor()->setAccessibleDescription(error_);
}

// The floating label is centred on the box's top edge, so half its height needs room above: a
// height of 16 puts the box at 8. The room is kept while the label rests too, so the box does not
// move when it floats.
int TextField::labelOverhang() const {
    return label_.isEmpty() ? 0 : QFontMetrics(style_.floatingLabelFont).height() / 2;
}

int TextField::boxHeight() const {
    const QFontMetrics metrics(style_.font);
    const int vertical = style_.padding.top() + style_.padding.bottom();
    // With several lines the icon and the trailing widget do not count: paddings of 12 and 12 with
    // 3 lines of 20 give 24 + 60 + 4 = 88.
    if (lines_ > 1) return vertical + metrics.lineSpacing() * lines_ + 4;
    int content = metrics.height();
    if (!leadingIcon_.isEmpty()) content = std::max(content, style_.iconSize);
    // With paddings of 24 in total, text 20 high and an icon of 24, this is 48; a trailing widget
    // 44 high then raises it to 52.
    int h = vertical + content;
    if (trailing_) h = std::max(h, constrainedSizeHint(trailing_).height() + 8);
    return h;
}

// The height comes from boxHeight(), not from the widget, so the error line and any spare height
// fall below the box.
QRect TextField::boxRect() const {
    return {0, labelOverhang(), width(), boxHeight()};
}

QRect TextField::contentRect() const {
    const QRect box = boxRect();
    int left = style_.padding.left();
    if (!leadingIcon_.isEmpty()) left += style_.iconSize + style_.iconGap;
    // A trailing widget replaces the right padding: in a box 300 wide, one of width 24 ends the
    // text at 300 - 8 - 24 - 4 = 264.
    int right = box.width() - style_.padding.right();
    if (trailing_)
        right = box.width() - kTrailingInset - constrainedSizeHint(trailing_).width() - kNotchGap;
    const int top = box.top() + style_.padding.top();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 for an exclusive edge
    // and the - 1 when the corners are turned back into a QRect.
    const int bottom = box.bottom() + 1 - style_.padding.bottom();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect TextField::visual(const QRect& logical) const {
    return Mirror(this)(logical);
}

void TextField::relayout() {
    // A layout pass may come before the first editor exists.
    if (!editor()) return;
    editor()->setGeometry(visual(contentRect()));
    if (trailing_) {
        const QSize size = constrainedSizeHint(trailing_);
        const QRect box = boxRect();
        const QRect logical(box.width() - kTrailingInset - size.width(),
                            box.top() + (box.height() - size.height()) / 2, size.width(),
                            size.height());
        trailing_->setGeometry(visual(logical));
    }
}

QSize TextField::sizeHint() const {
    int h = labelOverhang() + boxHeight();
    if (!error_.isEmpty()) h += style_.errorGap + QFontMetrics(style_.errorFont).height();
    return {280, h};
}

QSize TextField::minimumSizeHint() const {
    return {120, sizeHint().height()};
}

void TextField::resizeEvent(QResizeEvent*) {
    relayout();
}

void TextField::mousePressEvent(QMouseEvent* event) {
    // A press on the padding, the icon or the error line lands on the field itself, and goes on to
    // the editor as focus.
    editor()->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Must be updated before updateFloating, which reads it. The event is still passed on, so
        // the editor handles its focus as usual.
        focused_ = event->type() == QEvent::FocusIn;
        focus_->animateTo(focused_ ? 1 : 0, style_.focus);
        updateFloating();
    }
    return QWidget::eventFilter(watched, event);
}

void TextField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Both the text alignment and the mirrored child positions depend on the direction.
    if (event->type() == QEvent::LayoutDirectionChange) {
        applyEditorLook();
        relayout();
    }
    if (event->type() == QEvent::EnabledChange) update();
}

void TextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hasError = !error_.isEmpty();
    const qreal focus = focus_->value();
    const qreal floating = label_.isEmpty() ? 0 : float_->value();
    const QRect box = boxRect();

    // Fill.
    const qreal radius = style_.radius;
    QPainterPath fillPath;
    fillPath.addRoundedRect(QRectF(box), radius, radius);
    painter.setOpacity(isEnabled() ? 1.0 : 0.6);
    painter.fillPath(fillPath, style_.fill);

    // Label geometry, in logical (left-to-right) coordinates.
    const QFontMetricsF labelMetrics(style_.labelFont);
    const qreal labelWidth = labelMetrics.horizontalAdvance(label_);
    // Font sizes of 16 and 12 pixels give 0.75. pixelSize() is -1 for a font set in points, and
    // the fixed ratio covers that case.
    const qreal scaleFloat =
        style_.labelFont.pixelSize() > 0
            ? qreal(style_.floatingLabelFont.pixelSize()) / style_.labelFont.pixelSize()
            : 0.75;
    const QRect content = contentRect();
    const qreal restX = content.left();
    // At rest the label sits where the typed text will be: on the first line with several lines,
    // otherwise in the middle of the content.
    const qreal restY = lines_ > 1 ? content.top() + QFontMetrics(style_.font).lineSpacing() / 2.0
                                   : content.center().y() + 0.5;
    const qreal floatX = style_.padding.left();
    const qreal floatY = box.top();
    // Halfway through, a label resting at 48 and floating at 12 is drawn at 30, with a ratio of
    // 0.75 giving a scale of 0.875.
    const qreal labelX = restX + (floatX - restX) * floating;
    const qreal labelY = restY + (floatY - restY) * floating;
    const qreal scale = 1 + (scaleFloat - 1) * floating;

    // Outline, with a notch where the floating label crosses the top edge.
    QColor outline = blend(style_.border, style_.focusedBorder, focus);
    qreal outlineWidth =
        style_.borderWidth + (style_.focusedBorderWidth - style_.borderWidth) * focus;
    if (hasError) {
        outline = style_.errorColor;
        // Follows focused_ rather than the animated value, so with an error the width switches at
        // once.
        outlineWidth = focused_ ? style_.focusedBorderWidth : style_.errorBorderWidth;
    }
    painter.save();
    if (floating > 0 && !label_.isEmpty()) {
        // The notch opens as the label rises: a label 80 wide at ratio 0.75 needs 60 + 8 = 68 at
        // the end and 34 halfway. Only the outline is clipped, and the restore below lifts the
        // clip before the icon and label are drawn.
        const qreal gapWidth = (labelWidth * scaleFloat + 2 * kNotchGap) * floating;
        const QRect gap(int(floatX - kNotchGap), 0, int(gapWidth + 1), box.top() + 4);
        painter.setClipRegion(QRegion(rect()).subtracted(visual(gap)));
    }
    // Half the pen width goes inside the box, so a thicker focused outline grows inwards and is
    // not cut off at the widget's edge.
    const qreal inset = outlineWidth / 2;
    painter.setPen(QPen(outline, outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(box).adjusted(inset, inset, -inset, -inset), radius - inset,
                            radius - inset);
    painter.restore();

    // Leading icon.
    if (!leadingIcon_.isEmpty()) {
        // With several lines the icon lines up with the top of the text instead of the middle of
        // the box.
        const int y = lines_ > 1 ? content.top() : box.top() + (box.height() - style_.iconSize) / 2;
        const QRect logical(style_.padding.left(), y, style_.iconSize, style_.iconSize);
        icon::paint(painter, visual(logical), leadingIcon_, style_.icon);
    }

    // Label.
    if (!label_.isEmpty()) {
        // A label at rest keeps its normal colour even with an error, as it then stands in the
        // place of the text.
        const QColor labelColor = hasError && floating > 0
                                      ? style_.errorColor
                                      : blend(style_.label, style_.focusedLabel, focus);
        painter.save();
        painter.setFont(style_.labelFont);
        painter.setPen(labelColor);
        const qreal h = labelMetrics.height();
        // Divided by the scale because the text is measured unscaled: 225 free pixels at 0.75 hold
        // 300 pixels of label font. Past the halfway point the label has left the content row and
        // may use the box's width between the paddings.
        const qreal maxWidth = std::max<qreal>(
            0, (floating > 0.5 ? box.width() - 2 * floatX : content.width()) / scale);
        const QString shown = labelMetrics.elidedText(label_, Qt::ElideRight, maxWidth);
        const qreal shownWidth = labelMetrics.horizontalAdvance(shown);
        // Scaled about the label's start point, so the text grows from the start edge.
        const Mirror mirror(this);
        // The painter's origin is moved to the label's start point, so the text rectangle is
        // mirrored about 0, not about the widget: from right to left it extends to the left of
        // that point.
        const Mirror aroundStart(layoutDirection(), 0.0);
        painter.translate(mirror.x(labelX), labelY);
        painter.scale(scale, scale);
        painter.drawText(aroundStart(QRectF(0, -h / 2, shownWidth + 1, h)),
                         mirror.start() | Qt::AlignVCenter, shown);
        painter.restore();
    }

    // Error line under the field, at the start edge.
    if (hasError) {
        const QFontMetrics errorMetrics(style_.errorFont);
        const QRect logical(style_.padding.left(), box.bottom() + 1 + style_.errorGap,
                            width() - style_.padding.left() - style_.padding.right(),
                            errorMetrics.height());
        painter.setFont(style_.errorFont);
        painter.setPen(style_.errorColor);
        painter.drawText(visual(logical), Qt::AlignLeft | Qt::AlignVCenter,
                         errorMetrics.elidedText(error_, Qt::ElideRight, logical.width()));
    }
}

}  // namespace tk
