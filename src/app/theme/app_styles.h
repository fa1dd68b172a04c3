// The theme's ready-made looks for the toolkit's widgets, built from AppTheme's
// palette and type scale. Screens hand these to the widgets' constructors; a
// screen that needs a variant copies one and changes what differs.
#pragma once

#include "toolkit/ui/style.h"

namespace zarvel::app {

struct AppStyles {
    // Sets the toolkit's defaults that are not passed per widget (the message
    // bar's look). Call once at start, after the fonts are loaded.
    static void install();

    // Buttons: gold fill with black text; gold outline; gold text alone; and
    // compact forms of the first two for rows and cards.
    static const tk::ButtonStyle& primaryButton();
    static const tk::ButtonStyle& outlinedButton();
    static const tk::ButtonStyle& textButton();
    static const tk::ButtonStyle& compactPrimaryButton();
    static const tk::ButtonStyle& compactOutlinedButton();
    // Full-width submit button, 52 high, with the small black ring while busy.
    static const tk::ButtonStyle& submitButton();

    // Icon buttons: plain (title bars), and a rounded square on surfaceRaised.
    static const tk::IconButtonStyle& iconButton();
    static const tk::IconButtonStyle& squareIconButton();
    // Floating action buttons: the small one on surfaceRaised (its icon takes the
    // screen's colour), and the regular round one, onGold on gold.
    static const tk::IconButtonStyle& smallFloatingButton();
    static const tk::IconButtonStyle& floatingButton();
    // The eye button at the end of a password field.
    static const tk::IconButtonStyle& fieldIconButton();

    // A bin or similar icon button in the danger colour.
    static const tk::IconButtonStyle& dangerIconButton();

    // Menu rows and other full-width rows: the window's hover and pressed shades,
    // the gold focus ring.
    static const tk::PressableStyle& rowPressable();
    // Tiles and banners painted over pictures or gradients: no shades, the gold ring.
    static const tk::PressableStyle& plainPressable();
    // Glass tiles: the pressed shade alone, the gold ring.
    static const tk::PressableStyle& tilePressable();

    static const tk::ProgressRingStyle& progressRing();
    // The small ring of a row whose action runs.
    static const tk::ProgressRingStyle& smallProgressRing();
    // The looks of a load's states: the ring, the failure (cloud symbol, message,
    // outlined retry button) and the empty notice (outlined symbol, muted line, or
    // a title over a muted detail).
    static const tk::StateStackStyle& stateStack();
    // Information tiles: on a surface plate (a unit's area, floor, station and
    // district), and on the glass panel (a station's figures).
    static const tk::InfoTileStyle& infoTile();
    static const tk::InfoTileStyle& glassInfoTile();
    // Around a text the keyboard reached (tk::setReadingStop).
    static const tk::FocusRingStyle& readingRing();
    // The bar docked under a detail page, and the booking form's slimmer one.
    static const tk::BottomBarStyle& bottomBar();
    static const tk::BottomBarStyle& formBottomBar();
    static const tk::TextFieldStyle& textField();
    static const tk::ChipStyle& chip();
    // The feed's category tiles: a symbol over the label, gold when chosen.
    static const tk::ChipStyle& categoryTile();
    static const tk::CardStyle& card();
    // The glass panel as a card: glassFill, subtle outline, radius 16, the soft
    // glass shadow; no outer margins (a tappable one is a glass chip).
    static const tk::CardStyle& glassCard();
    // The glass card with room for its shadow in its outer margins (8 on each side).
    static const tk::CardStyle& glassPanel();
    // A surface card without outer margins, for grid cells and list rows that
    // set their own gaps.
    static const tk::CardStyle& tileCard();
    static const tk::TitleBarStyle& titleBar();
    // The title bar without a fill, over a screen's own gradient.
    static const tk::TitleBarStyle& clearTitleBar();
    static const tk::MessageBarStyle& messageBar();
    static const tk::DividerStyle& divider();
    static const tk::TabStripStyle& tabStrip();
    static const tk::BottomNavigationBarStyle& bottomNavigationBar();
    static const tk::SwitchStyle& switchStyle();
    static const tk::PageDotsStyle& pageDots();
    static const tk::PullToRefreshStyle& pullToRefresh();
    // A small pill in `color`: icon and bold label in the colour, on the colour at
    // 12 % with an outline of it at 40 % (the actions of a row).
    static tk::ButtonStyle actionPill(const QColor& color);
    // The extended floating button: black on gold.
    static const tk::FloatingButtonStyle& extendedFloatingButton();
    // A drop-down shaped like the text fields.
    static const tk::DropDownStyle& dropDown();
    // Modal dialogs on the surface colour.
    static const tk::DialogStyle& dialog();
    // Date and time pickers: gold primary on the surface colour.
    static const tk::PickerStyle& picker();

    // The unit page: its kind and "featured" chips on the surface, its feature
    // chips on a gold wash, the gallery's dots over pictures, the "open in maps"
    // button on the location preview and the floating bar's booking button.
    static const tk::ChipStyle& infoChip();
    static const tk::ChipStyle& featureChip();
    static const tk::PageDotsStyle& galleryDots();
    static const tk::ButtonStyle& mapsButton();
    static const tk::ButtonStyle& bookButton();
    // The map placeholder's button: gold text in a dark amber outline, and its
    // compact form for the previews on the detail pages.
    static const tk::ButtonStyle& mapButton();
    static const tk::ButtonStyle& compactMapButton();

    // The gold glows around the sign-in brand circle and around an avatar.
    static const tk::shadow::Spec& brandGlow();
    static const tk::shadow::Spec& avatarGlow();
};

}  // namespace zarvel::app
