// Typed style records, one per widget kind. A widget takes its record by
// reference in its constructor and keeps a copy, so its look lives apart from
// its behaviour; ready-made instances belong to the application's theme. The
// defaults here only keep a widget usable without one.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QSize>

#include "toolkit/core/motion.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/shadow.h"

namespace tk {

// The feedback of everything pressable (Pressable): overlays blended in by the
// hover and press progresses, the keyboard focus ring, and how fast each moves.
struct PressableStyle {
    QColor hoverOverlay{255, 255, 255, 20};
    QColor pressedOverlay{255, 255, 255, 40};
    QColor focusRing{Qt::white};
    qreal focusRingWidth = 2;
    Motion hover{150};
    Motion press{90};
    Motion focus{0};
};

// The ring around a text the keyboard reached (setReadingStop), drawn just
// outside the text's own bounds.
struct FocusRingStyle {
    QColor color{Qt::white};
    qreal width = 2;
    qreal radius = 6;
};

struct ProgressRingStyle {
    QColor color{Qt::white};
    QColor track{Qt::transparent};
    int diameter = 24;
    qreal stroke = 2.5;
};

struct ButtonStyle {
    QColor fill{Qt::transparent};
    QColor text{Qt::black};
    QColor outline{Qt::transparent};
    qreal outlineWidth = 0;
    qreal radius = 12;
    QMargins padding{32, 16, 32, 16};
    QFont font;
    int height = 0;  // 0: from the content
    int iconSize = 20;
    int iconSpacing = 8;
    IconVariant iconVariant = IconVariant::filled;
    // Disabled look (not used while busy: a busy button keeps its colours).
    QColor disabledFill{Qt::transparent};
    QColor disabledText{Qt::gray};
    QColor disabledOutline{Qt::transparent};
    // Painted over the shape, blended by the hover and pressed progress.
    PressableStyle pressable;
    ProgressRingStyle busyRing;
};

struct IconButtonStyle {
    int size = 40;  // the square the button takes
    int iconSize = 24;
    QColor icon{Qt::white};
    QColor disabledIcon{Qt::gray};
    QColor fill{Qt::transparent};
    QColor outline{Qt::transparent};
    qreal outlineWidth = 0;
    qreal radius = 20;  // size / 2 gives a circle
    IconVariant iconVariant = IconVariant::filled;
    PressableStyle pressable;
};

struct TextFieldStyle {
    QColor fill;
    QColor text{Qt::white};
    QColor hint{Qt::gray};
    QColor label{Qt::gray};
    QColor focusedLabel{Qt::gray};
    QColor errorColor{Qt::red};
    QColor border{Qt::gray};
    QColor focusedBorder{Qt::yellow};
    qreal borderWidth = 1;
    qreal focusedBorderWidth = 2;
    qreal errorBorderWidth = 1;
    qreal radius = 12;
    QMargins padding{16, 16, 16, 16};
    QFont font;       // the text and the hint
    QFont labelFont;  // the label resting in the field
    QFont floatingLabelFont;
    QFont errorFont;
    QColor selection{Qt::yellow};
    QColor selectedText{Qt::black};
    int iconSize = 22;
    QColor icon{Qt::gray};
    int iconGap = 12;   // between the icon and the text
    int errorGap = 6;   // between the field and its error line
    Motion focus{160};  // the outline and the floating label
};

struct ChipStyle {
    QColor fill;
    QColor outline;
    qreal outlineWidth = 1;
    QColor text{Qt::white};
    QColor icon{Qt::white};
    QColor selectedFill;
    QColor selectedOutline;
    QColor selectedText;
    QColor selectedIcon;
    qreal radius = 8;
    QMargins padding{12, 8, 12, 8};
    QFont font;
    QFont selectedFont;
    int iconSize = 16;
    int iconSpacing = 6;
    IconVariant iconVariant = IconVariant::filled;
    bool iconAbove = false;  // icon above the label (tiles) instead of beside it
    int fixedWidth = 0;      // 0: from the content
    Motion selection{180};
    PressableStyle pressable{{255, 255, 255, 14}, {255, 255, 255, 14}};
};

struct CardStyle {
    QColor fill;
    QColor outline;
    qreal outlineWidth = 1;
    qreal radius = 16;
    QMargins margins{16, 8, 16, 8};  // outside the shape
    QMargins padding{0, 0, 0, 0};    // inside the shape, around the content
    bool shadowed = false;
    shadow::Spec shadow;
    PressableStyle pressable{{255, 255, 255, 10}, {255, 255, 255, 24}};
};

struct TitleBarStyle {
    QColor background;
    QColor title{Qt::white};
    QFont titleFont;
    int height = 56;
    int sidePadding = 4;
    int spacing = 0;
    int centralGap = 4;                  // between a central widget and its neighbours
    QColor bottomLine{Qt::transparent};  // transparent: flat, no line
    IconButtonStyle iconButton;
};

struct MessageBarStyle {
    QColor fill{0x30, 0x30, 0x30};
    QColor text{Qt::white};
    QFont font;
    qreal radius = 8;
    QMargins padding{16, 14, 16, 14};
    QMargins margins{16, 0, 16, 16};  // from the window's edges
    int maxWidth = 640;
    shadow::Spec shadow{QColor(0, 0, 0, 0x50), 12, 0, QPointF(0, 3)};
    Motion fade{200};
};

struct DividerStyle {
    QColor color;
    int thickness = 1;
    QFont labelFont;
    QColor label{Qt::gray};
    int labelSpacing = 16;
};

struct TabStripStyle {
    QColor background{Qt::transparent};
    QColor text{Qt::gray};
    QColor selectedText{Qt::white};
    QColor indicator{Qt::yellow};
    int indicatorHeight = 2;
    QColor bottomLine{Qt::transparent};
    QFont font;
    QFont selectedFont;
    int height = 48;
    Motion slide{220};  // the indicator moving to the new tab
    // Around the focused tab, after keyboard use only.
    QColor focusRing{Qt::white};
    qreal focusRingWidth = 2;
    qreal focusRingRadius = 8;
};

struct BottomNavigationBarStyle {
    QColor background;
    QColor selected{Qt::yellow};
    QColor unselected{Qt::gray};
    QColor topLine{Qt::transparent};
    shadow::Spec shadow;  // painted above the bar, inside its top margin
    int shadowMargin = 0;
    QFont labelFont;
    QFont selectedLabelFont;
    int iconSize = 24;
    int height = 64;
};

struct SwitchStyle {
    QColor onTrack{Qt::yellow};
    QColor onThumb{Qt::black};
    QColor offTrack{Qt::gray};
    QColor offThumb{Qt::white};
    QColor offOutline{Qt::gray};
    QSize size{52, 32};
    Motion toggle{160};
};

struct PageDotsStyle {
    QColor current{Qt::yellow};
    QColor other{Qt::gray};
    int currentWidth = 18;
    int dotWidth = 6;
    int height = 6;
    int spacing = 6;
    Motion move{200};  // width and colour following the current page
};

struct PullToRefreshStyle {
    ProgressRingStyle ring{Qt::yellow, Qt::transparent, 22, 2.5};
    QColor plate{Qt::darkGray};
    int plateDiameter = 40;
    int restOffset = 16;       // the plate's top edge while refreshing
    int triggerDistance = 72;  // how far the plate must travel to start a refresh
    shadow::Spec shadow{QColor(0, 0, 0, 0x50), 6, 0, QPointF(0, 2)};
    int wheelPixels = 160;  // touchpad over-scroll at the top that starts a refresh
    int wheelAngle = 360;   // wheel over-scroll (three notches)
};

// The looks of a StateStack: the ring of a load under way, and the centred
// notices of a failed load (with its retry button) and of an empty result.
struct StateStackStyle {
    ProgressRingStyle ring;
    QColor icon{Qt::gray};
    QString errorIcon = QStringLiteral("cloud_off");
    int errorIconSize = 56;
    IconVariant errorIconVariant = IconVariant::filled;
    int emptyIconSize = 64;
    IconVariant emptyIconVariant = IconVariant::outlined;
    // A notice's one line (the failure, "nothing here"); with two, the first is
    // the title and the second the detail.
    QFont messageFont;
    QColor message{Qt::gray};
    QFont titleFont;
    QColor title{Qt::white};
    QFont detailFont;
    QColor detail{Qt::gray};
    int lineWidth = 0;  // the widest a notice's lines grow, centred (0: the whole width)
    ButtonStyle retryButton;
    QString retryIcon = QStringLiteral("refresh");
    QMargins margins{24, 0, 24, 0};  // keeps a long text off the edges
    int spacing = 12;                // between the icon and the texts
    int retryGap = 4;                // more above the retry button
};

// An information tile: a symbol at the top of a rounded panel, a value over
// its label at the bottom.
struct InfoTileStyle {
    QColor fill;
    QColor outline{Qt::transparent};
    qreal outlineWidth = 1;
    qreal radius = 14;
    bool shadowed = false;
    shadow::Spec shadow;
    QMarginsF margins;  // the panel inside the widget (room for its shadow)
    QMarginsF padding;  // the content inside the panel
    int iconSize = 22;
    QColor icon{Qt::yellow};
    IconVariant iconVariant = IconVariant::filled;
    QFont valueFont;
    QColor value{Qt::white};
    QFont labelFont;
    QColor label{Qt::gray};
};

// A bar docked along a page's bottom edge: a fill with a line along its top.
struct BottomBarStyle {
    QColor fill{Qt::darkGray};
    QColor line{Qt::gray};
    int lineWidth = 1;
    QMargins padding{16, 16, 16, 16};
    int spacing = 12;
};

// Modal date and time pickers.
struct PickerStyle {
    QColor primary{Qt::yellow};  // selected day, focused field, buttons
    QColor onPrimary{Qt::black};
    QColor surface{Qt::darkGray};  // the dialog
    QColor outline{Qt::gray};
    QColor text{Qt::white};
    QColor muted{Qt::gray};       // weekday names, captions, days outside the range
    QColor weekend{Qt::red};      // weekend day numbers
    QColor scrim{0, 0, 0, 0x80};  // over the window behind the dialog
    QFont titleFont;              // "choose a date"
    QFont headlineFont;           // the chosen date or time, large
    QFont dialFont;               // the hour and minute boxes of the time picker
    QFont font;                   // day numbers, month name
    QFont smallFont;              // weekday names
    QFont buttonFont;
    qreal radius = 24;
    int daySize = 40;
};

// A floating button with an icon and a label on a pill, with its own shadow.
struct FloatingButtonStyle {
    QColor fill{Qt::yellow};
    QColor content{Qt::black};  // the icon and the label
    QFont font;
    int height = 56;
    qreal radius = 16;
    QMargins padding{16, 0, 20, 0};  // start, -, end, -
    int iconSize = 24;
    int iconSpacing = 8;
    shadow::Spec shadow{QColor(0, 0, 0, 0x50), 12, 0, QPointF(0, 4)};
    int shadowMargin = 16;  // room around the pill for the shadow
    PressableStyle pressable{{255, 255, 255, 20}, {0, 0, 0, 36}};
};

// A drop-down field: the chosen entry in a filled, outlined box with its
// caption floating on the top edge, and the list of entries in a popup.
struct DropDownStyle {
    QColor fill;
    QColor text{Qt::white};
    QColor label{Qt::gray};
    QColor border{Qt::gray};
    QColor focusedBorder{Qt::yellow};
    qreal borderWidth = 1;
    qreal focusedBorderWidth = 2;
    qreal radius = 12;
    QMargins padding{16, 8, 12, 8};
    QFont font;
    QFont labelFont;
    int height = 56;
    int arrowSize = 24;
    QColor arrow{Qt::gray};
    QColor popupFill;
    QColor popupText{Qt::white};
    QColor popupSelectedFill{Qt::darkGray};
    QColor popupSelectedText{Qt::white};
    int popupItemHeight = 44;
};

// A modal dialog shown over its window: a dimmed window behind, a rounded
// surface with a title, a scrolling content column and a row of actions.
struct DialogStyle {
    QColor surface{Qt::darkGray};
    QColor outline{Qt::transparent};
    QColor title{Qt::white};
    QColor scrim{0, 0, 0, 0x80};
    QFont titleFont;
    qreal radius = 28;
    QMargins padding{24, 24, 24, 16};
    int maxWidth = 560;
    int windowMargin = 24;  // the least distance from the window's edges
    int titleSpacing = 16;
    int actionSpacing = 8;
    shadow::Spec shadow{QColor(0, 0, 0, 0x60), 24, 0, QPointF(0, 8)};
};

}  // namespace tk
