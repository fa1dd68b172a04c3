// A transient message floating over the bottom of a window, above its content.
// Showing a message replaces one already showing; the bar hides after its time.
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

class QTimer;

namespace tk {

class Transition;

class MessageBar : public QWidget {
    Q_OBJECT
public:
    // Shows `text` over the window of `anyWidgetInWindow` for `milliseconds`.
    static MessageBar* show(QWidget* anyWidgetInWindow, const QString& text,
                            int milliseconds = 4000);
    static MessageBar* show(QWidget* anyWidgetInWindow, const QString& text, int milliseconds,
                            const MessageBarStyle& style);
    // The look of bars shown without a style of their own.
    static void setDefaultStyle(const MessageBarStyle& style);
    // The text showing now in that window, empty when no bar is showing.
    static QString currentText(QWidget* anyWidgetInWindow);

    QString text() const { return text_; }
    bool isShowing() const { return showing_; }
    // Starts hiding now.
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit MessageBar(QWidget* window);
    static MessageBar* find(QWidget* anyWidgetInWindow);
    void present(const QString& text, int milliseconds, const MessageBarStyle& style);
    void place();
    int shadowPad() const;

    MessageBarStyle style_;
    QString text_;
    bool showing_ = false;
    QTimer* timer_;
    Transition* opacity_;
};

}  // namespace tk
