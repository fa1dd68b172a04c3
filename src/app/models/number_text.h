// Numbers as the screens write them, one way everywhere: Western digits, "."
// as the point, no grouping (ratings, areas, prices, coordinates in map queries)
// unless asked for (a full price in a summary).
#pragma once

#include <QString>

namespace zarvel::app {

// A number with at least one digit after the point, in its shortest exact form:
// 30 gives "30.0", 4.25 gives "4.25".
QString decimalText(double value);
// A number rounded to `decimals` places, halves away from zero: 3.75 gives
// "3.8" with one place, 49999.5 gives "50000" with none.
QString fixedText(double value, int decimals);
// A whole number with "," between groups of three digits, rounded as
// fixedText: 3000000 gives "3,000,000".
QString groupedText(double value);
// "lat,lon" with both written by decimalText.
QString coordinatesText(double latitude, double longitude);

}  // namespace zarvel::app
