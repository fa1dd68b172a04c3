// The theme's geometry: spacing, content widths and corner radii, in logical
// pixels. Screens and widgets name these instead of writing numbers; a size that
// belongs to one widget's own drawing (a tile's side, an icon's inset) stays a
// named constant beside that drawing.
#pragma once

namespace zarvel::app {

struct AppSpacing {
    // The usual gaps, smallest first.
    static constexpr int xs = 4;
    static constexpr int sm = 8;
    static constexpr int md = 12;
    static constexpr int lg = 16;
    static constexpr int xl = 20;
    static constexpr int xxl = 24;
    static constexpr int xxxl = 32;

    // Between the window's side edges and a page's content.
    static constexpr int pageInset = lg;
    // Between the cards of a list or a grid.
    static constexpr int listGap = md;
    // Free space after the last item of a page under the floating tab bar, so
    // that the bar never hides it.
    static constexpr int tabBarClearance = 120;
    // What the floating tab bar covers of a tab's height: centred notices keep
    // clear of it.
    static constexpr int tabBarRoom = 96;
};

// Widths past which a column stops growing and is centred: lines stay readable
// on wide windows.
struct AppWidth {
    static constexpr int feed = 760;      // the main feed
    static constexpr int readable = 860;  // lists and detail pages
    static constexpr int form = 480;      // sign-in and other short forms
    // The window width the screens' grids are drawn for: at it a grid shows its
    // drawn count of columns; wider grids add columns of about the same cells.
    static constexpr int drawn = 420;
    // A grid's width inside `inset` on each side of a window `drawn` wide.
    static constexpr int drawnGrid(int inset) { return drawn - 2 * inset; }
};

struct AppRadius {
    static constexpr int chip = 8;
    static constexpr int badge = 8;  // small status plates
    static constexpr int messageBar = 8;
    static constexpr int compactButton = 10;
    static constexpr int button = 12;
    static constexpr int field = 12;
    static constexpr int tile = 12;  // plates and tiles inside a card
    static constexpr int card = 16;
    static constexpr int glass = 16;
    static constexpr int listingCard = 18;
    static constexpr int floatingPanel = 18;
    static constexpr int rowCard = 20;  // full-width rows: stations, bookings
    static constexpr int banner = 20;   // the feed's ad and services banners
    static constexpr int dialog = 24;
    static constexpr int tabBar = 28;  // the floating pill
};

}  // namespace zarvel::app
