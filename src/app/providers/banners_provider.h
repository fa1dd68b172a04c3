// The main feed's banners. Failures give an empty list.
#pragma once

#include <QList>

#include "app/models/ad_banner.h"
#include "toolkit/state/provider.h"

namespace zarvel::app {

// GET public/app-banners: the "data" list's objects; others are skipped.
const tk::Provider<QList<AdBanner>>& bannersProvider();

}  // namespace zarvel::app
