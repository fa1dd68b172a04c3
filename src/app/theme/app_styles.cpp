/*
 * Builds the style records that give the toolkit's widgets their look. Except for actionPill,
 * which depends on its argument, each getter fills a function-local static on its first call and
 * then returns the same record by const reference. Variants copy a base record and overwrite what
 * differs, so an edit to a base also reaches the records copied from it. Values are read once: a
 * palette or font change after the first call does not reach a record already built. Getters call
 * each other while building, and these calls must never form a circle, because re-entering a
 * static's own initialiser is undefined behaviour.
 */
#include "app/theme/app_styles.h"

#include "app/theme/app_metrics.h"
#include "app/theme/app_motion.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/feedback/message_bar.h"

namespace zarvel::app {
namespace {

using T = AppTheme;
using R = AppRadius;

// Holds what the filled, outlined, text and pill buttons share. It comes back by value, so each
// caller changes its own copy. Text colour, hover and pressed overlays and the busy ring are not
// set here; a new variant has to set them itself, as the four direct callers do.
tk::ButtonStyle baseButton() {
    tk::ButtonStyle s;
    s.radius = R::button;
    s.padding = {32, 16, 32, 16};
    s.font = T::font(TextStyle::bodyLarge, QFont::DemiBold);
    s.iconSize = 20;
    s.iconSpacing = 8;
    // The disabled colours come from textPrimary and not from a variant's own text colour, so a
    // disabled gold button and a disabled red pill fade to the same neutral tone.
    s.disabledText = T::withOpacity(T::textPrimary, 0.38);
    s.disabledOutline = T::withOpacity(T::textPrimary, 0.12);
    s.pressable.focusRing = T::goldLight;
    // The durations come from the AppMotion table, 150 for hover and 90 for press, so a change
    // there reaches each button built from this base.
    s.pressable.hover = AppMotion::hover;
    s.pressable.press = AppMotion::press;
    return s;
}

}  // namespace

// Asking for messageBar() builds that record at once, with the fonts as they stand at this moment.
// That is why the fonts have to be loaded before this runs: the record is not built a second time.
void AppStyles::install() {
    tk::MessageBar::setDefaultStyle(messageBar());
}

// The lambda runs once, on the first call, and C++ makes that initialisation thread-safe. The
// record lives until the program ends, so widgets may keep the reference. The compact, submit and
// booking buttons start as copies of this one, and floatingButton() borrows its two overlays.
const tk::ButtonStyle& AppStyles::primaryButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = baseButton();
        s.fill = T::gold;
        s.text = T::onGold;
        s.disabledFill = T::withOpacity(T::textPrimary, 0.12);
        // Lighter under the pointer, darker while pressed: the gold stays gold.
        s.pressable.hoverOverlay = QColor(0xFF, 0xFF, 0xFF, 0x1C);
        // The last QColor argument is alpha: 0x24 is 36 of 255, about 14 % black. The hover value
        // above, 0x1C, is 28 of 255, about 11 % white.
        s.pressable.pressedOverlay = QColor(0x00, 0x00, 0x00, 0x24);
        // Replaces the base's goldLight ring, which would stand out poorly beside a gold fill.
        s.pressable.focusRing = T::textPrimary;
        // Filled by position, so the order of the values matters. The ring takes onGold, the same
        // colour as the text, because it appears on the gold fill.
        s.busyRing = {T::onGold, Qt::transparent, 24, 2.5};
        return s;
    }();
    return style;
}

// Sets no fill, so the toolkit's default for that field stays. The disabled outline already comes
// from baseButton(). The compact outlined button, the map button and the retry button in
// stateStack() are copies of this record.
const tk::ButtonStyle& AppStyles::outlinedButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = baseButton();
        s.text = T::gold;
        s.outline = T::gold;
        s.outlineWidth = 1.5;
        // With no gold fill to lighten or darken, feedback is a wash of the text's own gold, twice
        // as strong when pressed (16 %) as under the pointer (8 %).
        s.pressable.hoverOverlay = T::withOpacity(T::gold, 0.08);
        s.pressable.pressedOverlay = T::withOpacity(T::gold, 0.16);
        s.busyRing = {T::gold, Qt::transparent, 24, 2.5};
        return s;
    }();
    return style;
}

// Starts from baseButton() and not from outlinedButton(), so there is no outline to clear. Its
// colours and washes match the outlined button's; the padding, font, icon and ring are smaller.
const tk::ButtonStyle& AppStyles::textButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = baseButton();
        s.text = T::gold;
        s.padding = {12, 8, 12, 8};
        s.font = T::font(TextStyle::bodyMedium, QFont::DemiBold);
        s.iconSize = 18;
        s.pressable.hoverOverlay = T::withOpacity(T::gold, 0.08);
        s.pressable.pressedOverlay = T::withOpacity(T::gold, 0.16);
        s.busyRing = {T::gold, Qt::transparent, 20, 2};
        return s;
    }();
    return style;
}

// Copies the finished primary button, so fill, overlays, disabled colours and focus ring stay in
// step with it. Only measures and font change.
const tk::ButtonStyle& AppStyles::compactPrimaryButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = primaryButton();
        s.padding = {16, 6, 16, 6};
        s.radius = R::compactButton;
        s.font = T::font(TextStyle::cardText, QFont::DemiBold);
        s.iconSize = 16;
        s.iconSpacing = 6;
        // A ring's size cannot be changed here without restating the whole list, colour included.
        // At 16 it matches the icon size, where the full-size button's 24 would be taller than the
        // icon and could stretch the slim button.
        s.busyRing = {T::onGold, Qt::transparent, 16, 2};
        return s;
    }();
    return style;
}

// The outlined counterpart of compactPrimaryButton(), with the same padding, radius, font and icon
// measures. The two can stand side by side in a row only as long as these numbers are changed
// together. The 1.5 outline is kept from the base.
const tk::ButtonStyle& AppStyles::compactOutlinedButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = outlinedButton();
        s.padding = {16, 6, 16, 6};
        s.radius = R::compactButton;
        s.font = T::font(TextStyle::cardText, QFont::DemiBold);
        s.iconSize = 16;
        s.iconSpacing = 6;
        s.busyRing = {T::gold, Qt::transparent, 16, 2};
        return s;
    }();
    return style;
}

const tk::ButtonStyle& AppStyles::submitButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = primaryButton();
        // The height is fixed here, so the vertical padding below drops to 0; the label gets the
        // whole 52 to sit in. The width is not part of the style and is left to the layout.
        s.height = 52;
        s.padding = {24, 0, 24, 0};
        return s;
    }();
    return style;
}

// The base of the other icon buttons, and copied into titleBar() as well. Size and radius are
// separate numbers: 22 is half of 44, which makes the shape a circle. A copy that changes the size
// and wants to stay round must change the radius too, as 40 with 20 and 56 with 28 do below.
const tk::IconButtonStyle& AppStyles::iconButton() {
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s;
        s.size = 44;
        s.iconSize = 24;
        s.icon = T::textPrimary;
        s.disabledIcon = T::withOpacity(T::textPrimary, 0.38);
        s.radius = 22;
        s.pressable.hoverOverlay = T::withOpacity(T::textPrimary, 0.08);
        s.pressable.pressedOverlay = T::withOpacity(T::textPrimary, 0.14);
        s.pressable.focusRing = T::gold;
        s.pressable.hover = AppMotion::hover;
        s.pressable.press = AppMotion::press;
        return s;
    }();
    return style;
}

// Takes the button radius instead of half its size, so at 40 it need not be a circle. The icon
// colour remains iconButton()'s textPrimary until a screen's own copy replaces it.
const tk::IconButtonStyle& AppStyles::smallFloatingButton() {
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s = iconButton();
        s.size = 40;
        s.iconSize = 22;
        s.fill = T::surfaceRaised;
        s.radius = AppRadius::button;
        return s;
    }();
    return style;
}

const tk::IconButtonStyle& AppStyles::floatingButton() {
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s = iconButton();
        s.size = 56;
        s.iconSize = 24;
        s.icon = T::onGold;
        s.fill = T::gold;
        s.radius = 28;
        // iconButton()'s washes are made for a button without a fill. On gold the primary button's
        // lighter and darker overlays are used, so both gold buttons answer the pointer alike.
        // This call builds primaryButton() first if nothing has used it yet.
        s.pressable.hoverOverlay = primaryButton().pressable.hoverOverlay;
        s.pressable.pressedOverlay = primaryButton().pressable.pressedOverlay;
        s.pressable.focusRing = T::textPrimary;
        return s;
    }();
    return style;
}

// Keeps iconButton()'s overlays and gold ring; the chip radius and the raised fill turn the circle
// into a plate.
const tk::IconButtonStyle& AppStyles::squareIconButton() {
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s = iconButton();
        s.size = 36;
        s.iconSize = 18;
        s.icon = T::textMuted;
        s.fill = T::surfaceRaised;
        s.radius = R::chip;
        return s;
    }();
    return style;
}

const tk::IconButtonStyle& AppStyles::fieldIconButton() {
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s = iconButton();
        s.size = 40;
        s.iconSize = 22;
        s.icon = T::textMuted;
        s.radius = 20;
        return s;
    }();
    return style;
}

// Recolours the washes and the focus ring along with the icon. Without that, the copy would keep
// the textPrimary washes and the gold ring of iconButton().
const tk::IconButtonStyle& AppStyles::dangerIconButton() {
    static const tk::IconButtonStyle style = [] {
        tk::IconButtonStyle s = iconButton();
        s.size = 40;
        s.iconSize = 22;
        s.icon = T::danger;
        s.radius = 20;
        s.iconVariant = tk::IconVariant::outlined;
        s.pressable.hoverOverlay = T::withOpacity(T::danger, 0.1);
        s.pressable.pressedOverlay = T::withOpacity(T::danger, 0.18);
        s.pressable.focusRing = T::danger;
        return s;
    }();
    return style;
}

// The start of a chain: plainPressable() copies this record and tilePressable() copies that one.
// The ring colour and both durations set here pass through to all three.
const tk::PressableStyle& AppStyles::rowPressable() {
    static const tk::PressableStyle style = [] {
        tk::PressableStyle s;
        s.hoverOverlay = T::overlayHover;
        s.pressedOverlay = T::overlayPressed;
        s.focusRing = T::gold;
        s.hover = AppMotion::hover;
        s.press = AppMotion::press;
        return s;
    }();
    return style;
}

// Only the two shades are cleared. The focus ring stays, so keyboard users can still see where
// they are on a picture or gradient.
const tk::PressableStyle& AppStyles::plainPressable() {
    static const tk::PressableStyle style = [] {
        tk::PressableStyle s = rowPressable();
        s.hoverOverlay = Qt::transparent;
        s.pressedOverlay = Qt::transparent;
        return s;
    }();
    return style;
}

const tk::PressableStyle& AppStyles::tilePressable() {
    static const tk::PressableStyle style = [] {
        tk::PressableStyle s = plainPressable();
        // Brings back the pressed shade that plainPressable() cleared; the hover shade remains
        // transparent.
        s.pressedOverlay = T::overlayPressed;
        return s;
    }();
    return style;
}

// These few values fit one initialiser list, so no lambda is needed. They go in by position, as in
// the buttons' busy rings.
const tk::ProgressRingStyle& AppStyles::smallProgressRing() {
    static const tk::ProgressRingStyle style{T::gold, Qt::transparent, 20, 2};
    return style;
}

const tk::ProgressRingStyle& AppStyles::progressRing() {
    static const tk::ProgressRingStyle style{T::gold, Qt::transparent, 36, 3};
    return style;
}

// The ring and the retry button are copied in from their own getters, so loading and retrying look
// the same here as elsewhere. A screen that wants a different retry button changes it in its copy
// of this record.
const tk::StateStackStyle& AppStyles::stateStack() {
    static const tk::StateStackStyle style = [] {
        tk::StateStackStyle s;
        s.ring = progressRing();
        s.icon = T::textMuted;
        // The column width less one page inset on each side. card() uses the same inset for its
        // left and right margins, so the lines are as wide as a card's plate in a full column.
        s.lineWidth = AppWidth::column - 2 * AppSpacing::pageInset;
        s.errorIconSize = 56;
        s.emptyIconSize = 64;
        s.messageFont = T::font(TextStyle::bodyLarge);
        s.message = T::textMuted;
        s.titleFont = T::font(TextStyle::titleMedium);
        s.title = T::textPrimary;
        s.detailFont = T::font(TextStyle::bodyMedium);
        s.detail = T::textMuted;
        s.retryButton = outlinedButton();
        s.margins = {AppSpacing::xxl, 0, AppSpacing::xxl, 0};
        s.spacing = AppSpacing::md;
        s.retryGap = AppSpacing::xs;
        return s;
    }();
    return style;
}

// Also the base of glassInfoTile(), which replaces the fill, radius, padding and text styles but
// keeps this outline and the gold icon at 22.
const tk::InfoTileStyle& AppStyles::infoTile() {
    static const tk::InfoTileStyle style = [] {
        tk::InfoTileStyle s;
        s.fill = T::surface;
        s.outline = T::borderSubtle;
        s.radius = 14;
        // 12 inside the outline, which lies half a pixel in; 10 at the bottom.
        s.padding = {12.5, 12.5, 12.5, 10.5};
        s.iconSize = 22;
        s.icon = T::gold;
        s.valueFont = T::font(TextStyle::bodyMedium, QFont::Bold);
        s.value = T::textPrimary;
        s.labelFont = T::font(TextStyle::labelSmall);
        s.label = T::textMuted;
        return s;
    }();
    return style;
}

// Uses goldLight, as baseButton() and the tab strip do, with the small badge radius to sit close
// around a line of text.
const tk::FocusRingStyle& AppStyles::readingRing() {
    static const tk::FocusRingStyle style = [] {
        tk::FocusRingStyle s;
        s.color = T::goldLight;
        s.radius = R::badge;
        return s;
    }();
    return style;
}

const tk::InfoTileStyle& AppStyles::glassInfoTile() {
    static const tk::InfoTileStyle style = [] {
        tk::InfoTileStyle s = infoTile();
        s.fill = T::glassFill;
        s.radius = AppRadius::glass;
        s.shadowed = true;
        // The same shadow values appear in glassCard() and glassPanel(); change all three together
        // to keep the glass surfaces alike. The offset of 4 points down, since y grows downwards
        // in Qt.
        s.shadow = {T::glassShadow, 16, 0, QPointF(0, 4)};
        // The glass shadow reaches outside the panel: a margin for it.
        s.margins = {1, 1, 1, 1};
        s.padding = {14, 10, 14, 10};
        s.valueFont = T::font(TextStyle::titleSmall, QFont::DemiBold);
        // Font and colour are taken from the same TextStyle entry, for the value here and the
        // label below. Changing one entry without the other would split the pair.
        s.value = T::textColor(TextStyle::titleSmall);
        s.labelFont = T::font(TextStyle::bodySmall);
        s.label = T::textColor(TextStyle::bodySmall);
        return s;
    }();
    return style;
}

const tk::BottomBarStyle& AppStyles::bottomBar() {
    static const tk::BottomBarStyle style = [] {
        tk::BottomBarStyle s;
        s.fill = T::surface;
        s.line = T::border;
        s.lineWidth = 1;
        s.padding = {AppSpacing::lg, AppSpacing::lg, AppSpacing::lg, AppSpacing::lg};
        s.spacing = AppSpacing::md;
        return s;
    }();
    return style;
}

// Only the padding differs from bottomBar(). The 13 is a plain number, so it does not follow a
// change to the AppSpacing steps.
const tk::BottomBarStyle& AppStyles::formBottomBar() {
    static const tk::BottomBarStyle style = [] {
        tk::BottomBarStyle s = bottomBar();
        s.padding = {AppSpacing::lg, 13, AppSpacing::lg, AppSpacing::md};
        return s;
    }();
    return style;
}

// dropDown() reads its colours, borders and fonts from this record, so a change here also reshapes
// the drop-downs.
const tk::TextFieldStyle& AppStyles::textField() {
    static const tk::TextFieldStyle style = [] {
        tk::TextFieldStyle s;
        s.fill = T::surfaceRaised;
        s.text = T::textPrimary;
        s.hint = T::textMuted;
        s.label = T::textMuted;
        // The same colour as the resting label, so focus shows in the border alone: it turns gold
        // and grows from 1 to 2.
        s.focusedLabel = T::textMuted;
        s.errorColor = T::danger;
        s.border = T::border;
        s.focusedBorder = T::gold;
        s.borderWidth = 1;
        s.focusedBorderWidth = 2;
        s.errorBorderWidth = 1;
        s.radius = R::field;
        s.padding = {16, 16, 16, 16};
        s.font = T::font(TextStyle::bodyLarge);
        // The resting label has the size of the typed text, since it lies where the text will go;
        // once it floats, the smaller bodySmall font takes over.
        s.labelFont = T::font(TextStyle::bodyLarge);
        s.floatingLabelFont = T::font(TextStyle::bodySmall);
        s.errorFont = T::font(TextStyle::bodySmall);
        s.selection = T::withOpacity(T::gold, 0.4);
        s.selectedText = T::textPrimary;
        s.iconSize = 22;
        s.icon = T::textMuted;
        s.focus = AppMotion::state;
        return s;
    }();
    return style;
}

// The base of infoChip(), featureChip() and categoryTile(). Each selected field has a plain
// counterpart, and a copy that changes only the plain ones keeps the gold selected look.
const tk::ChipStyle& AppStyles::chip() {
    static const tk::ChipStyle style = [] {
        tk::ChipStyle s;
        s.fill = T::surfaceRaised;
        s.outline = T::border;
        s.text = T::textPrimary;
        s.icon = T::textPrimary;
        s.selectedFill = T::withOpacity(T::gold, 0.14);
        s.selectedOutline = T::gold;
        s.selectedText = T::gold;
        s.selectedIcon = T::gold;
        s.radius = R::chip;
        s.padding = {12, 8, 12, 8};
        s.font = T::font(TextStyle::labelMedium);
        // The same type style in a heavier weight, so selection changes the weight without
        // changing the text size.
        s.selectedFont = T::font(TextStyle::labelMedium, QFont::DemiBold);
        s.pressable.hoverOverlay = T::withOpacity(T::textPrimary, 0.05);
        s.pressable.focusRing = T::gold;
        s.selection = AppMotion::selection;
        s.pressable.hover = AppMotion::hover;
        return s;
    }();
    return style;
}

// The base of the glass and tile cards. The outer margins are part of the style, so a list of
// cards gets its gaps from here; the copies for grids and glass surfaces replace them.
const tk::CardStyle& AppStyles::card() {
    static const tk::CardStyle style = [] {
        tk::CardStyle s;
        s.fill = T::surface;
        s.outline = T::borderSubtle;
        s.outlineWidth = 1;
        s.radius = R::card;
        s.margins = {AppSpacing::pageInset, AppSpacing::sm, AppSpacing::pageInset, AppSpacing::sm};
        s.pressable.hoverOverlay = T::withOpacity(T::textPrimary, 0.03);
        s.pressable.pressedOverlay = T::withOpacity(T::textPrimary, 0.07);
        s.pressable.focusRing = T::gold;
        s.pressable.hover = AppMotion::hover;
        s.pressable.press = AppMotion::press;
        return s;
    }();
    return style;
}

// Keeps card()'s outline, washes and gold ring, and empties the margins, so the parent sets the
// distance to its neighbours. Use glassPanel() where the card itself should bring the space around
// it.
const tk::CardStyle& AppStyles::glassCard() {
    static const tk::CardStyle style = [] {
        tk::CardStyle s = card();
        s.fill = T::glassFill;
        s.radius = AppRadius::glass;
        s.margins = {};
        s.shadowed = true;
        s.shadow = {T::glassShadow, 16, 0, QPointF(0, 4)};
        return s;
    }();
    return style;
}

const tk::CardStyle& AppStyles::glassPanel() {
    static const tk::CardStyle style = [] {
        tk::CardStyle s = card();
        s.fill = T::glassFill;
        s.radius = AppRadius::glass;
        // Room for the shadow, which is painted inside the card's margins.
        s.margins = {AppSpacing::sm, AppSpacing::sm, AppSpacing::sm, AppSpacing::sm};
        s.shadowed = true;
        s.shadow = {T::glassShadow, 16, 0, QPointF(0, 4)};
        return s;
    }();
    return style;
}

// Sets its own padding as well, which card() leaves at the toolkit's default.
const tk::CardStyle& AppStyles::tileCard() {
    static const tk::CardStyle style = [] {
        tk::CardStyle s = card();
        s.margins = {0, 0, 0, 0};
        s.padding = {AppSpacing::lg, AppSpacing::md, AppSpacing::lg, AppSpacing::md};
        return s;
    }();
    return style;
}

const tk::TitleBarStyle& AppStyles::titleBar() {
    static const tk::TitleBarStyle style = [] {
        tk::TitleBarStyle s;
        s.background = T::background;
        s.title = T::textPrimary;
        s.titleFont = T::font(TextStyle::titleBar);
        // The bar is 56 high and its icon buttons 44, which leaves 12 of height to share.
        // Enlarging iconButton() past 56 would outgrow the bar.
        s.height = 56;
        s.sidePadding = 4;
        s.iconButton = iconButton();
        return s;
    }();
    return style;
}

// Differs from titleBar() in the background alone, so a screen can change between the two without
// its title or buttons moving.
const tk::TitleBarStyle& AppStyles::clearTitleBar() {
    static const tk::TitleBarStyle style = [] {
        tk::TitleBarStyle s = titleBar();
        s.background = Qt::transparent;
        return s;
    }();
    return style;
}

// Reaches the widgets through install() rather than a constructor. The margins hold it 16 from
// both sides and from the bottom; the 0 is the top.
const tk::MessageBarStyle& AppStyles::messageBar() {
    static const tk::MessageBarStyle style = [] {
        tk::MessageBarStyle s;
        s.fill = T::surface;
        s.text = T::textPrimary;
        s.font = T::font(TextStyle::bodyMedium);
        s.radius = R::messageBar;
        s.padding = {16, 14, 16, 14};
        s.margins = {16, 0, 16, 16};
        s.shadow = {T::shadow, 12, 0, QPointF(0, 3)};
        s.fade = AppMotion::state;
        return s;
    }();
    return style;
}

const tk::DividerStyle& AppStyles::divider() {
    static const tk::DividerStyle style = [] {
        tk::DividerStyle s;
        s.color = T::border;
        s.thickness = 1;
        s.labelFont = T::font(TextStyle::bodyMedium);
        s.label = T::textMuted;
        s.labelSpacing = 16;
        return s;
    }();
    return style;
}

// Selected and plain labels share one type style and differ in colour and weight. The indicator's
// slide uses the 200 of AppMotion::state.
const tk::TabStripStyle& AppStyles::tabStrip() {
    static const tk::TabStripStyle style = [] {
        tk::TabStripStyle s;
        s.background = T::background;
        s.text = T::textMuted;
        s.selectedText = T::gold;
        s.indicator = T::gold;
        s.indicatorHeight = 2;
        s.bottomLine = T::border;
        s.font = T::font(TextStyle::bodyMedium);
        s.selectedFont = T::font(TextStyle::bodyMedium, QFont::DemiBold);
        s.height = 48;
        s.slide = AppMotion::state;
        s.focusRing = T::goldLight;  // as the buttons'
        return s;
    }();
    return style;
}

const tk::BottomNavigationBarStyle& AppStyles::bottomNavigationBar() {
    static const tk::BottomNavigationBarStyle style = [] {
        tk::BottomNavigationBarStyle s;
        s.background = T::surface;
        s.selected = T::gold;
        s.unselected = T::textMuted;
        s.topLine = T::border;
        // Depth 8: a soft shadow cast upwards over the content.
        s.shadow = {T::shadowLow, 8, 0, QPointF(0, -2)};
        // Room above the bar for the shadow, equal to the 8 in the shadow's own values. If the
        // shadow grows, this has to grow with it or its edge is cut off.
        s.shadowMargin = 8;
        s.labelFont = T::font(TextStyle::labelMedium);
        s.selectedLabelFont = T::font(TextStyle::labelMedium, QFont::DemiBold);
        s.iconSize = 24;
        s.height = 64;
        return s;
    }();
    return style;
}

// The plain name is not available, because switch is a C++ keyword. Thumb and track change colour
// together: onGold on gold when on, muted on the raised surface when off.
const tk::SwitchStyle& AppStyles::switchStyle() {
    static const tk::SwitchStyle style = [] {
        tk::SwitchStyle s;
        s.onTrack = T::gold;
        s.onThumb = T::onGold;
        s.offTrack = T::surfaceRaised;
        s.offThumb = T::textMuted;
        s.offOutline = T::border;
        s.toggle = AppMotion::state;
        return s;
    }();
    return style;
}

const tk::PageDotsStyle& AppStyles::pageDots() {
    static const tk::PageDotsStyle style = [] {
        tk::PageDotsStyle s;
        s.current = T::gold;
        s.other = T::border;
        // The current page's mark is a bar three dots wide; the others are round, as dotWidth
        // equals height. Three pages take 18 + 6 + 6 for the marks and 2 × 6 for the gaps, 42 in
        // all.
        s.currentWidth = 18;
        s.dotWidth = 6;
        s.height = 6;
        s.spacing = 6;
        s.move = AppMotion::state;
        return s;
    }();
    return style;
}

const tk::PullToRefreshStyle& AppStyles::pullToRefresh() {
    static const tk::PullToRefreshStyle style = [] {
        tk::PullToRefreshStyle s;
        s.ring = {T::gold, Qt::transparent, 22, 2.5};
        s.plate = T::surfaceRaised;
        s.shadow = {T::shadow, 6, 0, QPointF(0, 2)};
        return s;
    }();
    return style;
}

// Returned by value and rebuilt on each call, because the result depends on the colour. A widget
// that needs the style repeatedly should keep its copy. The disabled colours still come from
// baseButton() and do not follow the argument.
tk::ButtonStyle AppStyles::actionPill(const QColor& color) {
    tk::ButtonStyle s = baseButton();
    s.fill = T::withOpacity(color, 0.12);
    s.text = color;
    s.outline = T::withOpacity(color, 0.4);
    s.outlineWidth = 1;
    s.radius = AppRadius::rowCard;  // a pill at its height
    s.padding = {AppSpacing::md, AppSpacing::xs, AppSpacing::md + 2, AppSpacing::xs};
    s.font = T::font(TextStyle::cardText, QFont::Bold);
    s.iconSize = 16;
    s.iconSpacing = 6;
    // The washes use the pill's own colour and lie over its 12 % fill. For an opaque colour, hover
    // gives 1 - 0.88 × 0.92, about 19 %, and pressed 1 - 0.88 × 0.84, about 26 %.
    s.pressable.hoverOverlay = T::withOpacity(color, 0.08);
    s.pressable.pressedOverlay = T::withOpacity(color, 0.16);
    s.pressable.focusRing = color;
    s.busyRing = {color, Qt::transparent, 16, 2};
    return s;
}

// A separate toolkit type from floatingButton()'s, so nothing is copied and the shared look is set
// again here. Both are 56 high with onGold on gold, but this one takes the card radius instead of
// half its height.
const tk::FloatingButtonStyle& AppStyles::extendedFloatingButton() {
    static const tk::FloatingButtonStyle style = [] {
        tk::FloatingButtonStyle s;
        s.fill = T::gold;
        s.content = T::onGold;
        s.font = T::font(TextStyle::bodyMedium, QFont::Bold);
        s.height = 56;
        s.radius = AppRadius::card;
        s.padding = {AppSpacing::lg, 0, AppSpacing::xl, 0};
        s.iconSize = 24;
        s.iconSpacing = AppSpacing::sm;
        s.shadow = {T::shadow, 12, 0, QPointF(0, 4)};
        s.shadowMargin = AppSpacing::lg;
        // The window's pressed shade serves as the hover step here; the pressed step below is a
        // wash of onGold, which darkens the gold.
        s.pressable.hoverOverlay = T::overlayPressed;
        s.pressable.pressedOverlay = T::withOpacity(T::onGold, 0.14);
        s.pressable.focusRing = T::textPrimary;
        s.pressable.hover = AppMotion::hover;
        s.pressable.press = AppMotion::press;
        return s;
    }();
    return style;
}

// The two style types differ, so the shared fields are copied one by one. A new look added to
// textField() appears here only when its field is copied too.
const tk::DropDownStyle& AppStyles::dropDown() {
    static const tk::DropDownStyle style = [] {
        const tk::TextFieldStyle& field = textField();
        tk::DropDownStyle s;
        s.fill = field.fill;
        s.text = field.text;
        s.label = field.label;
        s.border = field.border;
        s.focusedBorder = field.focusedBorder;
        s.borderWidth = field.borderWidth;
        s.focusedBorderWidth = field.focusedBorderWidth;
        s.radius = AppRadius::field;
        // With 6 above and 6 below, the height of 60 leaves 48 for the small label and the value
        // under it.
        s.padding = {AppSpacing::lg, 6, AppSpacing::md, 6};
        s.font = field.font;
        // Takes the floating label's small font, not the resting one, to leave the value its place
        // beneath the label.
        s.labelFont = field.floatingLabelFont;
        s.height = 60;
        s.arrow = T::textMuted;
        s.popupFill = T::surfaceRaised;
        s.popupText = T::textPrimary;
        s.popupSelectedFill = T::withOpacity(T::gold, 0.2);
        s.popupSelectedText = T::textPrimary;
        s.popupItemHeight = 44;
        return s;
    }();
    return style;
}

const tk::DialogStyle& AppStyles::dialog() {
    static const tk::DialogStyle style = [] {
        tk::DialogStyle s;
        s.surface = T::surface;
        s.outline = T::borderSubtle;
        s.title = T::textPrimary;
        s.scrim = T::scrim;
        s.titleFont = T::font(TextStyle::titleBar, QFont::Bold);
        s.radius = AppRadius::dialog;
        s.padding = {AppSpacing::xxl, AppSpacing::xl, AppSpacing::xxl, AppSpacing::lg};
        // The dialog grows to the column width at most; windowMargin keeps it off the window's
        // edges when the window is narrower than that.
        s.maxWidth = AppWidth::column;
        s.windowMargin = AppSpacing::xxl;
        s.titleSpacing = AppSpacing::lg;
        s.actionSpacing = AppSpacing::sm;
        s.shadow = {T::shadowHigh, 24, 0, QPointF(0, 8)};
        return s;
    }();
    return style;
}

const tk::PickerStyle& AppStyles::picker() {
    static const tk::PickerStyle style = [] {
        tk::PickerStyle s;
        s.primary = T::gold;
        s.onPrimary = T::onGold;
        s.surface = T::surface;
        s.outline = T::border;
        s.text = T::textPrimary;
        s.muted = T::textMuted;
        // Weekend days share the danger red, so a change to that palette entry also recolours the
        // calendar.
        s.weekend = T::danger;
        s.scrim = T::scrim;
        s.titleFont = T::font(TextStyle::bodySmall, QFont::DemiBold);
        s.headlineFont = T::font(TextStyle::headlineMedium);
        s.dialFont = T::font(TextStyle::dial);
        s.font = T::font(TextStyle::bodyMedium);
        s.smallFont = T::font(TextStyle::bodySmall);
        s.buttonFont = T::font(TextStyle::bodyMedium, QFont::DemiBold);
        s.radius = R::dialog;
        // Seven day columns of 40 need 280 of width before any padding, so a larger value widens
        // the whole date picker.
        s.daySize = 40;
        return s;
    }();
    return style;
}

// Overrides the plain look only; the selected colours and font remain chip()'s.
const tk::ChipStyle& AppStyles::infoChip() {
    static const tk::ChipStyle style = [] {
        tk::ChipStyle s = chip();
        s.fill = T::surface;
        s.outline = T::borderSubtle;
        s.radius = 10;
        s.icon = T::gold;
        s.text = T::textPrimary;
        s.font = T::font(TextStyle::cardText, QFont::DemiBold);
        s.iconSize = 16;
        return s;
    }();
    return style;
}

// Fill and edge are the same gold at two opacities from AppOpacity, so a change to the gold moves
// both together.
const tk::ChipStyle& AppStyles::featureChip() {
    static const tk::ChipStyle style = [] {
        tk::ChipStyle s = chip();
        s.fill = T::withOpacity(T::gold, AppOpacity::hint);
        s.outline = T::withOpacity(T::gold, AppOpacity::chipEdge);
        s.radius = 10;
        s.text = T::textPrimary;
        s.font = T::font(TextStyle::cardText);
        return s;
    }();
    return style;
}

const tk::PageDotsStyle& AppStyles::galleryDots() {
    static const tk::PageDotsStyle style = [] {
        tk::PageDotsStyle s = pageDots();
        s.current = T::gold;
        s.other = T::imageDot;
        // Slightly shorter than pageDots()' bar of 18. The spacing of 6 is inherited, so three
        // pictures take 16 + 6 + 6 + 2 × 6 = 40.
        s.currentWidth = 16;
        s.dotWidth = 6;
        s.height = 6;
        s.move = AppMotion::state;
        return s;
    }();
    return style;
}

// The third step of a chain: primaryButton(), compactPrimaryButton(), then this. The compact
// radius, icon spacing and busy ring come from the middle step.
const tk::ButtonStyle& AppStyles::mapsButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = compactPrimaryButton();
        s.font = T::font(TextStyle::labelMedium, QFont::Bold);
        s.padding = {12, 6, 12, 6};
        s.iconSize = 16;
        return s;
    }();
    return style;
}

// Derived from the full-size primary button, so its radius and busy ring stay the large ones; only
// font and padding change.
const tk::ButtonStyle& AppStyles::bookButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = primaryButton();
        s.font = T::font(TextStyle::rowTitle, QFont::Bold);
        s.padding = {20, 12, 20, 12};
        return s;
    }();
    return style;
}

const tk::ButtonStyle& AppStyles::mapButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = outlinedButton();
        s.text = AppTheme::gold;
        // Only the outline is darkened; the text, the hover and pressed washes and the 1.5 width
        // remain the outlined button's.
        s.outline = AppTheme::goldDark;
        s.padding = {20, 10, 20, 10};
        s.font = AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold);
        s.iconSize = 18;
        return s;
    }();
    return style;
}

// A copy of mapButton(), not of compactOutlinedButton(). It therefore keeps the dark outline, and
// also the normal button radius and the icon spacing of 8.
const tk::ButtonStyle& AppStyles::compactMapButton() {
    static const tk::ButtonStyle style = [] {
        tk::ButtonStyle s = mapButton();
        s.padding = {14, 6, 14, 6};
        s.font = AppTheme::font(TextStyle::cardText, QFont::DemiBold);
        s.iconSize = 16;
        return s;
    }();
    return style;
}

const tk::ChipStyle& AppStyles::categoryTile() {
    static const tk::ChipStyle style = [] {
        tk::ChipStyle s = AppStyles::chip();
        s.fill = T::surface;
        s.outline = T::borderSubtle;
        s.text = T::textPrimary;
        s.icon = T::textMuted;
        s.selectedFill = T::withOpacity(T::gold, AppOpacity::selected);
        s.selectedOutline = T::gold;
        s.selectedText = T::gold;
        s.selectedIcon = T::gold;
        s.radius = 14;
        s.padding = {6, 10, 6, 8};
        s.font = T::font(TextStyle::labelMedium, QFont::DemiBold);
        s.selectedFont = T::font(TextStyle::labelMedium, QFont::Bold);
        s.iconSize = 24;
        s.iconSpacing = 4;
        // Puts the icon over the label, so the iconSpacing of 4 is a vertical gap here.
        s.iconAbove = true;
        // The same width for each tile, whatever its label. With 6 of padding at each side, 72
        // remains for the text, so a long label has to fit in that.
        s.fixedWidth = 84;
        s.selection = AppMotion::selection;
        return s;
    }();
    return style;
}

// The offset is a null point, so the glow spreads evenly to all sides instead of falling downwards
// like the card shadows.
const tk::shadow::Spec& AppStyles::brandGlow() {
    static const tk::shadow::Spec glow{T::withOpacity(T::gold, AppOpacity::outline), 30, 8,
                                       QPointF()};
    return glow;
}

// The same gold and opacity as brandGlow() with smaller numbers, 20 and 5 against 30 and 8, for
// the smaller shape it surrounds.
const tk::shadow::Spec& AppStyles::avatarGlow() {
    static const tk::shadow::Spec glow{T::withOpacity(T::gold, AppOpacity::outline), 20, 5,
                                       QPointF()};
    return glow;
}

}  // namespace zarvel::app
