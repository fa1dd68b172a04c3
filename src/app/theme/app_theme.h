// The application's one look: the dark navy-and-gold palette, the gold gradient,
// the glass panel, the status colours and the Cairo type scale. Screens name these
// entries; they never write a raw colour unless a screen has a literal one of its own.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QRectF>

#include "app/theme/app_status_color.h"

class QApplication;
class QPainter;

namespace zarvel::app {

// The standard type scale (display, headline, title, body, label; large, medium, small).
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

    // The font family of every text style.
    static inline const QString fontFamily = QStringLiteral("Cairo");

    // goldDark -> gold -> goldLight, from the top-left to the bottom-right corner of `rect`.
    static QLinearGradient goldGradient(const QRectF& rect);
    // A colour with its alpha replaced by `opacity` (0..1) of the original alpha.
    static QColor withOpacity(const QColor& color, double opacity);
    // The palette colour an AppStatusColor stands for.
    static QColor statusColor(AppStatusColor color);

    // The glass panel: white at 8 %, 1-pixel borderSubtle outline, radius 16, and a
    // soft shadow (black 19 %, 4 down, blur 16) painted outside `rect`.
    static void paintGlass(QPainter& painter, const QRectF& rect, qreal radius = 16);

    // The type scale in Cairo with this theme's colours and weights.
    static QFont font(TextStyle style);
    static QColor textColor(TextStyle style);
    // A Cairo font of a given pixel size and weight, for the sizes a screen names itself.
    static QFont cairo(int pixelSize, QFont::Weight weight = QFont::Normal);

    // Loads the Cairo and icon fonts from `fontDir`; false when Cairo is missing.
    static bool loadFonts(const QString& fontDir);
    // Window-wide defaults: palette and style sheet of the standard controls
    // (dialogs, menus, pickers), the default font.
    static void apply(QApplication& application);
};

}  // namespace zarvel::app
