// The main feed's banners. Failures give an empty list (marked as failed; the
// carousel stays silent either way).
#pragma once

#include <QList>

#include "app/models/ad_banner.h"
#include "app/providers/loaded.h"
#include "toolkit/state/provider.h"

namespace zarvel::app {

// GET public/app-banners: the "data" list's objects; others are skipped.
const tk::Provider<Loaded<QList<AdBanner>>>& bannersProvider();

}  // namespace zarvel::app
