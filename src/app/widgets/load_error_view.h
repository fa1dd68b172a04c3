// The look of a load that failed, shared by the screens that show one: a
// cloud-off symbol, the failure's message and "إعادة المحاولة", which asks the
// owner to load again. A compact column; the screen places it (centred in a
// page, or in the place of a list).
#pragma once

#include <QWidget>

class QLabel;

namespace tk {
class Button;
}

namespace zarvel::app {

class LoadErrorView : public QWidget {
    Q_OBJECT
public:
    explicit LoadErrorView(const QString& message, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    tk::Button* retryButton() const { return retry_; }

signals:
    void retryRequested();

private:
    QLabel* message_;
    tk::Button* retry_;
};

}  // namespace zarvel::app
