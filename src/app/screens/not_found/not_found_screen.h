// The page for a location no route matches, in the theme: a notice with the
// path as it was asked for (read left to right, as typed) and the app's button,
// which goes back, or to the home feed when there is nothing to go back to.
#pragma once

#include <QWidget>

#include "toolkit/core/translated_text.h"

namespace tk {
class Button;
}

namespace zarvel::app {

class NotFoundScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundScreen(const QString& location, QWidget* parent = nullptr);

    static inline const tk::TranslatedText kTitle{
        "NotFoundScreen", QT_TRANSLATE_NOOP("NotFoundScreen", "هذه الصفحة غير موجودة")};
    static inline const tk::TranslatedText kBack{"NotFoundScreen",
                                                 QT_TRANSLATE_NOOP("NotFoundScreen", "رجوع")};
    static inline const tk::TranslatedText kHome{
        "NotFoundScreen", QT_TRANSLATE_NOOP("NotFoundScreen", "الصفحة الرئيسية")};

protected:
    void showEvent(QShowEvent* event) override;

private:
    tk::Button* button_;
};

}  // namespace zarvel::app
