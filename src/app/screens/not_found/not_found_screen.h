// The page for a location no route matches, in the theme: a notice with the
// path as it was asked for (read left to right, as typed) and the app's button,
// which goes back, or to the home feed when there is nothing to go back to.
#pragma once

#include <QWidget>

namespace tk {
class Button;
}

namespace zarvel::app {

class NotFoundScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundScreen(const QString& location, QWidget* parent = nullptr);

    static inline const QString kTitle = QStringLiteral("هذه الصفحة غير موجودة");
    static inline const QString kBack = QStringLiteral("رجوع");
    static inline const QString kHome = QStringLiteral("الصفحة الرئيسية");

protected:
    void showEvent(QShowEvent* event) override;

private:
    tk::Button* button_;
};

}  // namespace zarvel::app
