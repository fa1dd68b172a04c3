#pragma once
#include "database.h"
#include "settings.h"

namespace zs {

// Fills a fresh database with demo stations, units, pictures, banners,
// accounts and bookings. Does nothing when the data folder was seeded before
// or already holds accounts of its own.
void seedDemoData(Database& db, const Settings& settings);

}  // namespace zs
