#include "app/screens/splash_screen.h"

namespace zarvel::app {

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {}

}  // namespace zarvel::app
