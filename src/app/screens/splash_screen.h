// The first screen ("/splash"): the brand on the gradient while a saved sign-in
// is restored, then the home shell.
#pragma once

#include <QWidget>

namespace zarvel::app {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
};

}  // namespace zarvel::app
