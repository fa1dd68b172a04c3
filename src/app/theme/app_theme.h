// The application's one look: the dark navy-and-gold palette and the colour
// roles built on it, the gold gradient, the glass panel, the status colours and
// the Cairo type scale. Screens name these entries; they never write a raw colour
// or a pixel font size. The rest of the theme's tokens: spacing, widths and radii
// in app_metrics.h, animation lengths in app_motion.h, the toolkit widgets'
// ready-made looks in app_styles.h.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QRectF>

#include "app/theme/app_metrics.h"
#include "app/theme/app_status_color.h"

class QApplication;
class QPainter;

namespace zarvel::app {

// The type scale: the standard styles (display, headline, title, body, label;
// large, medium, small), then this application's own roles for the sizes the
// standard scale lacks. Weights and colours come with each style; font() can
// change the weight.
enum class TextStyle {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,

    brandLarge,    // 52 bold: the product name on the splash screen
    brandMedium,   // 40 bold: the product name over the sign-in form
    brandSmall,    // 20 bold: the product name in the main tab's title bar
    dial,          // 40 semi-bold: the hour and minute of the time picker
    priceLarge,    // 26 bold gold: a unit's price at the top of its page
    titleBar,      // 20 semi-bold: title bars
    sectionTitle,  // 18 bold: section headings of a page, one step over the body
    priceMedium,   // 18 bold gold: a price in a bar or a card's larger line
    rowTitle,      // 15 medium: menu rows, banner titles, large buttons
    cardText,      // 13: dense text of cards, chips and compact buttons
    badge,         // 10 bold white: the small plates over pictures
};

struct AppTheme {
    // Palette.
    static inline const QColor gold{0xD4, 0xA0, 0x17};
    static inline const QColor goldLight{0xE8, 0xB9, 0x31};
    static inline const QColor goldDark{0xB8, 0x86, 0x0B};
    static inline const QColor background{0x0D, 0x11, 0x17};
    static inline const QColor surface{0x16, 0x1B, 0x22};
    static inline const QColor surfaceRaised{0x21, 0x26, 0x2D};
    static inline const QColor border{0x30, 0x36, 0x3D};
    static inline const QColor borderSubtle{0xFF, 0xFF, 0xFF, 0x20};
    static inline const QColor textPrimary{0xF0, 0xF6, 0xFC};
    static inline const QColor textMuted{0x8B, 0x94, 0x9E};
    static inline const QColor success{0x3F, 0xB9, 0x50};
    static inline const QColor danger{0xF8, 0x51, 0x49};
    static inline const QColor warning{0xD2, 0x99, 0x22};
    static inline const QColor info{0x44, 0x93, 0xF8};
    static inline const QColor navyDeep{0x1A, 0x27, 0x44};

    // Colour roles: what a colour is for, where the palette name alone does not say.
    // Content on fills.
    static inline const QColor onGold{0x00, 0x00, 0x00};    // text and icons on gold
    static inline const QColor onDanger{0xFF, 0xFF, 0xFF};  // text on the error colour
    static inline const QColor onStatus{0xFF, 0xFF, 0xFF};  // text on a status-coloured plate
    // Over pictures and the banners' gradients.
    static inline const QColor onImage{0xFF, 0xFF, 0xFF};
    static inline const QColor onImageMuted{0xFF, 0xFF, 0xFF, 0xD9};     // 85 %: second lines
    static inline const QColor imageShade{0x00, 0x00, 0x00, 0xA6};       // 65 %: under banner text
    static inline const QColor imagePlate{0x00, 0x00, 0x00, 0x8C};       // 55 %: counters, badges
    static inline const QColor imagePlateLight{0x00, 0x00, 0x00, 0x66};  // 40 %: the ad mark
    static inline const QColor imageDot{0xFF, 0xFF, 0xFF, 0x73};  // 45 %: page dots on pictures
    // The banners' gradients run from navyDeep to these.
    static inline const QColor bannerFallbackEnd{0x2A, 0x3A, 0x5C};
    static inline const QColor servicesBannerEnd{0x22, 0x30, 0x4D};
    // The console dashboard's light blue and light violet figures.
    static inline const QColor dashboardBlue{0x58, 0xA6, 0xFF};
    static inline const QColor dashboardViolet{0xBC, 0x8C, 0xFF};
    // Shades laid over a whole widget or window.
    static inline const QColor scrim{0x00, 0x00, 0x00, 0x8A};  // behind a modal picker
    static inline const QColor overlayHover{0xFF, 0xFF, 0xFF, 0x0A};
    static inline const QColor overlayPressed{0xFF, 0xFF, 0xFF, 0x18};
    // The glass panel.
    static inline const QColor glassFill{0xFF, 0xFF, 0xFF, 0x15};
    static inline const QColor glassShadow{0x00, 0x00, 0x00, 0x30};
    // Shadows, by how far a thing floats above the page.
    static inline const QColor shadowLow{0x00, 0x00, 0x00, 0x50};   // docked bars
    static inline const QColor shadow{0x00, 0x00, 0x00, 0x60};      // floating panels, plates
    static inline const QColor shadowHigh{0x00, 0x00, 0x00, 0x66};  // the floating tab bar

    // The font family of every text style.
    static inline const QString fontFamily = QStringLiteral("Cairo");

    // goldDark -> gold -> goldLight, from the top-left to the bottom-right corner of `rect`.
    static QLinearGradient goldGradient(const QRectF& rect);
    // navyDeep at the top of `rect` -> background at its bottom: the ground of
    // the splash, sign-in and maintenance screens and of the detail headers.
    static QLinearGradient navyFade(const QRectF& rect);
    // A colour with its alpha replaced by `opacity` (0..1) of the original alpha.
    static QColor withOpacity(const QColor& color, double opacity);
    // The palette colour an AppStatusColor stands for.
    static QColor statusColor(AppStatusColor color);

    // The glass panel: glassFill, 1-pixel borderSubtle outline, radius 16, and a
    // soft glassShadow (4 down, blur 16) painted outside `rect`.
    static void paintGlass(QPainter& painter, const QRectF& rect, qreal radius = AppRadius::glass);

    // The type scale in Cairo with this theme's colours and weights.
    static QFont font(TextStyle style);
    // The same size with another weight (a bold body line, a semi-bold label).
    static QFont font(TextStyle style, QFont::Weight weight);
    static QColor textColor(TextStyle style);

    // Which of the bundled fonts to load: those the splash screen draws with
    // (regular and bold Cairo, the filled icons), the others, or all.
    enum class FontSet { splash, rest, all };
    // Loads the Cairo and icon fonts from `fontDir`; false when a set that
    // should hold Cairo has none.
    static bool loadFonts(const QString& fontDir, FontSet set = FontSet::all);
    // Window-wide defaults: palette and style sheet of the standard controls
    // (dialogs, menus, pickers), the default font.
    static void apply(QApplication& application);

private:
    // Screens take a TextStyle; a size the scale lacks becomes a new role.
    static QFont cairo(int pixelSize, QFont::Weight weight);
};

}  // namespace zarvel::app
