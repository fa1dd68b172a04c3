// A modal dialog drawn inside its window: the window is dimmed and a rounded
// surface in its middle holds a title, a scrolling content column and a row of
// actions at the end edge. While it is open nothing behind it takes a pointer
// or the keyboard: Tab cycles within the dialog. Escape, a tap on the dimmed
// area, or a rejecting action close it with a negative answer; Enter on a
// control that does not use it itself presses the accepting action.
//
//   auto* dialog = new tk::ModalDialog(style, "title", anyWidgetInWindow);
//   dialog->contentLayout()->addWidget(field);
//   dialog->addAction(cancelButton, tk::ModalDialog::Rejected);
//   dialog->addAction(addButton, tk::ModalDialog::Accepted);
//   connect(dialog, &tk::ModalDialog::accepted, ...);
//   dialog->open();  // deletes itself once closed
#pragma once

#include <QPointer>
#include <QWidget>

#include "toolkit/ui/style.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tk {

class ModalDialog : public QWidget {
    Q_OBJECT
public:
    enum Result { Rejected = 0, Accepted = 1 };

    // Covers the window of `anyWidgetInWindow`.
    ModalDialog(const DialogStyle& style, const QString& title, QWidget* anyWidgetInWindow);
    ~ModalDialog() override;

    QString title() const { return title_; }
    QVBoxLayout* contentLayout() const { return content_; }
    // Adds a button to the action row (in reading order); pressing it closes the
    // dialog with `result`. The dialog takes ownership.
    void addAction(QAbstractButton* button, Result result);
    // The surface (everything but the dimmed area).
    QWidget* panel() const { return panel_; }

    // Shows the dialog and focuses its first control.
    void open();
    bool isOpen() const { return open_; }
    int result() const { return result_; }

public slots:
    void accept() { done(Accepted); }
    void reject() { done(Rejected); }
    // Closes with `result`, emits finished() and accepted() or rejected(), and
    // deletes the dialog later.
    void done(int result);

signals:
    void finished(int result);
    void accepted();
    void rejected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();
    QList<QWidget*> focusables() const;

    DialogStyle style_;
    QString title_;
    QPointer<QWidget> window_;
    QPointer<QWidget> previousFocus_;
    QPointer<QAbstractButton> acceptAction_;
    QWidget* panel_;
    QLabel* titleLabel_;
    QScrollArea* scroll_;
    QVBoxLayout* content_;
    QHBoxLayout* actions_;
    bool open_ = false;
    int result_ = Rejected;
};

}  // namespace tk
