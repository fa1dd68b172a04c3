// A filled, outlined text field: a floating label (resting in the field, floating
// onto the top edge when the field has focus or content) or a hint in its place,
// an optional leading icon, an optional trailing widget (an eye button), password
// mode, an error line under the field, and a multi-line mode of N visible lines.
#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "toolkit/ui/style.h"

class QLineEdit;
class QPlainTextEdit;

namespace tk {

class Transition;

class TextField : public QWidget {
    Q_OBJECT
public:
    explicit TextField(const TextFieldStyle& style, QWidget* parent = nullptr);

    void setTextFieldStyle(const TextFieldStyle& style);
    const TextFieldStyle& textFieldStyle() const { return style_; }

    // A label that floats; or, with no label, a hint shown while the field is empty.
    void setLabel(const QString& label);
    QString label() const { return label_; }
    void setHint(const QString& hint);
    QString hint() const { return hint_; }
    void setLeadingIcon(const QString& iconName);
    // Shown at the end edge inside the field; the field takes ownership.
    void setTrailingWidget(QWidget* widget);
    QWidget* trailingWidget() const { return trailing_; }

    void setPasswordMode(bool hidden);
    bool isPasswordMode() const;
    // Keyboard hints for e-mail, phone and similar input (QLineEdit's input method hints).
    void setInputHints(Qt::InputMethodHints hints);
    // One line (the default) or a multi-line field with `lines` visible lines.
    void setLines(int lines);
    int lines() const { return lines_; }

    QString text() const;
    void setText(const QString& text);
    // The message under the field; an empty text clears it.
    void setError(const QString& message);
    QString error() const { return error_; }
    bool hasError() const { return !error_.isEmpty(); }
    // The check the form runs on submit (the message for a text, empty when it
    // is valid): while the field shows a message, each edit runs it again, so
    // the message goes as soon as the text is valid.
    void setRecheck(std::function<QString(const QString&)> check);

    // After a failed submit: focuses the first of `fields` that shows a
    // message and has a reader announce it. False when none shows one.
    static bool reportFirstError(const QList<TextField*>& fields);

    // True while the label sits above the field (focus or content).
    bool isLabelFloating() const;
    bool isFieldFocused() const { return focused_; }
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return multi_; }
    QWidget* editor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textChanged(const QString& text);
    // Enter in a single-line field.
    void returnPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildEditor();
    void applyEditorLook();
    void updateFloating();
    void updatePlaceholder();
    void updateAccessibility();
    void relayout();
    int labelOverhang() const;
    int boxHeight() const;
    QRect boxRect() const;
    QRect contentRect() const;  // inside padding, icon and trailing widget, logical
    QRect visual(const QRect& logical) const;

    TextFieldStyle style_;
    QString label_;
    QString hint_;
    QString error_;
    std::function<QString(const QString&)> recheck_;
    QString leadingIcon_;
    QWidget* trailing_ = nullptr;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    int lines_ = 1;
    bool password_ = false;
    bool focused_ = false;
    Qt::InputMethodHints hints_ = Qt::ImhNone;
    Transition* float_;
    Transition* focus_;
};

}  // namespace tk
