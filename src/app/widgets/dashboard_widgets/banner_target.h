// What a banner of the feed's carousel opens when it is tapped.
#pragma once

#include <QString>

#include "app/models/ad_banner.h"

class QWidget;

namespace zarvel::app {

// Opens what a banner points at: a station, unit or news page on top, or an
// outside address in the user's browser; other targets do nothing.
void _openBanner(const AdBanner& banner, QWidget* from);
// The address a "url" banner opens: its value, with "https://" put in front
// when it does not begin with "http".
QString bannerAddress(const AdBanner& banner);

}  // namespace zarvel::app
