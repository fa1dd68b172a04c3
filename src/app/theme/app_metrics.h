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

// The one content column of wide windows: every screen's content, bars, forms
// and the home dock stop growing at it and are centred. Wide enough for the
// feed's four columns of drawn-size cards and a readable line of body text.
struct AppWidth {
    static constexpr int column = 840;
    // The window width the screens' grids are drawn for: at it a grid shows its
    // drawn count of columns; wider grids add columns of about the same cells.
    static constexpr int drawn = 420;
    // A grid's width inside `inset` on each side of a window `drawn` wide.
    static constexpr int drawnGrid(int inset) { return drawn - 2 * inset; }
};

// Sizes of symbols, by where they stand.
struct AppIconSize {
    static constexpr int tiny = 14;      // beside a line of small text
    static constexpr int small = 16;     // in chips, badges and compact buttons
    static constexpr int row = 18;       // in rows, strips and text buttons
    static constexpr int medium = 20;    // chevrons at a row's end
    static constexpr int large = 22;     // tiles' symbols, notes, field buttons
    static constexpr int standard = 24;  // title bars, buttons, category tiles
    static constexpr int inBadge = 40;   // inside a circle badge
    static constexpr int brand = 48;     // the fuel symbol in the sign-in brand circle
    static constexpr int mark = 56;      // a success mark, a failure's cloud
    static constexpr int notice = 64;    // empty and locked notices
};

// Diameters of the circle badges (brand circles, avatars, success and lock marks).
struct AppBadgeSize {
    static constexpr int small = 80;
    static constexpr int prompt = 88;
    static constexpr int large = 100;
};

// Line heights, as multiples of the font's size, for texts that read as prose.
struct AppLineHeight {
    static constexpr double dense = 1.55;   // card descriptions
    static constexpr double body = 1.6;     // answers, descriptions, promises
    static constexpr double article = 1.8;  // an article's text
};

// How much of a colour a derived shade keeps (the opacity withOpacity takes).
struct AppOpacity {
    static constexpr double faint = 0.05;       // an unread row's and the pricing note's fill
    static constexpr double hint = 0.08;        // feature chips' fill
    static constexpr double tint = 0.10;        // a colour's plate behind its symbol or text
    static constexpr double mark = 0.12;        // a status plate on a row card
    static constexpr double plate = 0.13;       // a status plate on an administration row
    static constexpr double selected = 0.14;    // a chosen tile's fill, a status chip
    static constexpr double edge = 0.20;        // the pricing note's and an unread row's outline
    static constexpr double chipEdge = 0.25;    // feature chips' outline
    static constexpr double outline = 0.30;     // a status plate's outline, soft glows
    static constexpr double strong = 0.40;      // strong glows, a gradient's far end
    static constexpr double half = 0.5;         // placeholders' symbols over pictures
    static constexpr double picture = 0.55;     // a banner's fallback symbol
    static constexpr double muted = 0.6;        // a card's placeholder symbol, a row's strip
    static constexpr double map = 0.7;          // the map placeholder's symbol
    static constexpr double ring = 0.8;         // the splash screen's ring
    static constexpr double overPicture = 0.9;  // a status plate over a picture
    static constexpr double floating = 0.92;    // a plate floating over the map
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
