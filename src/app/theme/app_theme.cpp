/*
 * Turns the theme's tokens into ready objects: gradients, colours, fonts, the glass panel and the
 * defaults of the standard controls. One table, spec(), gives each TextStyle its size, weight and
 * colour; font() and textColor() both read it, so a widget that asks both for one style gets a
 * matching pair. Fonts are requested by family name alone, so loadFonts() has to register the
 * files before text can appear in that family. apply() sets the style, palette and default font
 * for the whole application.
 */
#include "app/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>

#include "toolkit/ui/paint/scroll_bar_style.h"
#include "toolkit/ui/paint/shadow.h"

namespace zarvel::app {
namespace {

struct StyleSpec {
    int pixelSize;
    QFont::Weight weight;
    // Points at a static palette member, which lives as long as the program. Every return of
    // spec() sets it, so textColor() dereferences it without a null check.
    const QColor* color;
};

// Sizes follow the standard type scale, then this theme's own roles; colours and
// weights are this theme's.
StyleSpec spec(TextStyle style) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a TextStyle added without a row here.
    switch (style) {
        case TextStyle::displayLarge:
            return {57, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::displayMedium:
            return {45, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::displaySmall:
            return {36, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::headlineLarge:
            return {32, QFont::Bold, &AppTheme::textPrimary};
        case TextStyle::headlineMedium:
            return {28, QFont::DemiBold, &AppTheme::textPrimary};
        case TextStyle::headlineSmall:
            return {24, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::titleLarge:
            return {22, QFont::DemiBold, &AppTheme::textPrimary};
        case TextStyle::titleMedium:
            return {16, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::titleSmall:
            return {14, QFont::Normal, &AppTheme::textMuted};
        case TextStyle::bodyLarge:
            return {16, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::bodyMedium:
            return {14, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::bodySmall:
            return {12, QFont::Normal, &AppTheme::textMuted};
        case TextStyle::labelLarge:
            return {14, QFont::DemiBold, &AppTheme::gold};
        case TextStyle::labelMedium:
            return {12, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::labelSmall:
            return {11, QFont::Normal, &AppTheme::textMuted};
        case TextStyle::brandLarge:
            return {52, QFont::Bold, &AppTheme::gold};
        case TextStyle::brandMedium:
            return {40, QFont::Bold, &AppTheme::gold};
        case TextStyle::brandSmall:
            return {20, QFont::Bold, &AppTheme::textPrimary};
        case TextStyle::dial:
            return {40, QFont::DemiBold, &AppTheme::textPrimary};
        case TextStyle::priceLarge:
            return {26, QFont::Bold, &AppTheme::gold};
        case TextStyle::titleBar:
            return {20, QFont::DemiBold, &AppTheme::textPrimary};
        case TextStyle::sectionTitle:
            return {18, QFont::Bold, &AppTheme::textPrimary};
        case TextStyle::priceMedium:
            return {18, QFont::Bold, &AppTheme::gold};
        case TextStyle::rowTitle:
            return {15, QFont::Medium, &AppTheme::textPrimary};
        case TextStyle::cardText:
            return {13, QFont::Normal, &AppTheme::textPrimary};
        case TextStyle::badge:
            return {10, QFont::Bold, &AppTheme::onStatus};
    }
    // Reached only by a value outside the enumerators; it gets the same look as bodyMedium.
    return {14, QFont::Normal, &AppTheme::textPrimary};
}

}  // namespace

QLinearGradient AppTheme::goldGradient(const QRectF& rect) {
    // The end points are the rectangle's own corners in painter coordinates, so the gradient
    // belongs to the shape being filled: used on another rectangle it would show only part of the
    // run.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, goldDark);
    gradient.setColorAt(0.5, gold);
    gradient.setColorAt(1.0, goldLight);
    return gradient;
}

QLinearGradient AppTheme::navyFade(const QRectF& rect) {
    QLinearGradient gradient(0, rect.top(), 0, rect.bottom());
    gradient.setColorAt(0, navyDeep);
    gradient.setColorAt(1, background);
    return gradient;
}

QColor AppTheme::withOpacity(const QColor& color, double opacity) {
    QColor result = color;
    // Multiplying keeps a translucent colour in proportion: gold (alpha 1) at 0.14 gets alpha
    // 0.14, while imageShade (about 0.65) at 0.5 gets about 0.33.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

QColor AppTheme::statusColor(AppStatusColor color) {
    switch (color) {
        case AppStatusColor::green:
            return success;
        case AppStatusColor::amber:
            return warning;
        case AppStatusColor::red:
            return danger;
        case AppStatusColor::gray:
            return textMuted;
        case AppStatusColor::blue:
            return info;
    }
    return textMuted;
}

void AppTheme::paintGlass(QPainter& painter, const QRectF& rect, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    tk::shadow::paintRoundedRect(painter, rect, radius, {glassShadow, 16, 0, QPointF(0, 4)});
    painter.setPen(QPen(borderSubtle, 1));
    painter.setBrush(glassFill);
    // A 1-pixel pen is centred on the path, so the path moves in by half a pixel. For a rect from
    // 0 to 100 the left line then covers 0 to 1 exactly instead of smearing over two columns and
    // out of the rect.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

QFont AppTheme::cairo(int pixelSize, QFont::Weight weight) {
    QFont font(fontFamily);
    // A pixel size, unlike a point size, does not change with the screen's logical DPI.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont AppTheme::font(TextStyle style) {
    const StyleSpec s = spec(style);
    return cairo(s.pixelSize, s.weight);
}

QFont AppTheme::font(TextStyle style, QFont::Weight weight) {
    return cairo(spec(style).pixelSize, weight);
}

QColor AppTheme::textColor(TextStyle style) {
    return *spec(style).color;
}

namespace {

// The fonts the splash screen draws with, by the base names of the files the
// setup step gives them (TrueType, or WOFF2 where no TrueType was made); any
// other file waits for the rest.
bool splashFont(const QString& file) {
    static const QStringList names{QStringLiteral("Cairo_400Regular"),
                                   QStringLiteral("Cairo_700Bold"),
                                   QStringLiteral("material-icons")};
    // completeBaseName() drops only the last extension, so Cairo_700Bold.ttf and
    // Cairo_700Bold.woff2 both match the same entry.
    return names.contains(QFileInfo(file).completeBaseName());
}

}  // namespace

bool AppTheme::loadFonts(const QString& fontDir, FontSet set) {
    const QDir dir(fontDir);
    bool cairoLoaded = false;
    const QStringList files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.woff2"),
                                             QStringLiteral("*.woff"), QStringLiteral("*.otf")},
                                            QDir::Files);
    for (const QString& file : files) {
        // A file is skipped when its splash membership differs from the one asked for.
        // Cairo_700Bold gives true: it loads for splash (true == true) and is skipped for rest
        // (true != false). Loading splash and then rest therefore registers each file once.
        if (set != FontSet::all && splashFont(file) != (set == FontSet::splash)) continue;
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        // addApplicationFont() returns -1 for a file it cannot load; the loop goes on with the
        // others. Icon fonts load too but do not count towards the result, which asks only for the
        // text family.
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(fontFamily)) {
            cairoLoaded = true;
        }
    }
    return cairoLoaded;
}

void AppTheme::apply(QApplication& application) {
    // Fusion draws the standard controls from the palette alone; an application-wide
    // style sheet would slow every widget down.
    QApplication::setStyle(
        new tk::ScrollBarStyle(QStringLiteral("Fusion"), {border, withOpacity(textMuted, 0.8)}));
    // Set after the style, so these colours have the last word over any palette the style brings.
    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, textPrimary);
    palette.setColor(QPalette::Base, surfaceRaised);
    palette.setColor(QPalette::AlternateBase, surface);
    palette.setColor(QPalette::Text, textPrimary);
    palette.setColor(QPalette::PlaceholderText, textMuted);
    palette.setColor(QPalette::Button, surfaceRaised);
    palette.setColor(QPalette::ButtonText, textPrimary);
    palette.setColor(QPalette::Highlight, gold);
    palette.setColor(QPalette::HighlightedText, onGold);
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, textPrimary);
    palette.setColor(QPalette::Link, gold);
    palette.setColor(QPalette::BrightText, onDanger);
    // setColor() without a group writes the active, inactive and disabled groups alike, so the
    // disabled colours must follow the general ones or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, textMuted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, textMuted);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, textMuted);
    application.setPalette(palette);
    application.setFont(font(TextStyle::bodyMedium));
}

}  // namespace zarvel::app
