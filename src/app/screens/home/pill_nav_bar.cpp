/*
 * Draws the floating tab bar and the shadow that goes beneath it. The bar builds one button per
 * item and holds the selected index, while each button keeps its own selected flag and a highlight
 * transition that repaints it as the value moves. A click goes through tapped(), which moves the
 * selection first and then calls the owner's callback. Selection changes made in code take the
 * same animated path but leave the callback alone.
 */
#include "app/screens/home/pill_nav_bar.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "app/theme/app_motion.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/pressable.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/plate.h"
#include "toolkit/ui/paint/shadow.h"
#include "toolkit/ui/paint/transition.h"
#include "toolkit/ui/text/accessible.h"
#include "toolkit/ui/text/text_line.h"

namespace zarvel::app {
namespace {

constexpr int kInset = 6;  // between the pill's edge and the items
constexpr int kIconSize = 22;
constexpr qreal kHighlightRadius = 22;
constexpr int kLabelInset = 4;  // on each side of the label
constexpr int kPreferredWidth = 360;
constexpr qreal kShadowBlur = 18;
constexpr qreal kShadowDrop = 6;

// The weight depends on the selected flag, not on the fade, so a label turns bold at once while
// its colour is still changing.
QFont labelFont(bool selected) {
    return AppTheme::font(TextStyle::labelSmall, selected ? QFont::Bold : QFont::DemiBold);
}

}  // namespace

// Two things describe the look: selected_ switches immediately and decides font weight and ring
// colour, while highlight_ runs between 0 and 1 and decides the fill and the symbol and label
// colour.
class PillNavBar::ItemButton : public tk::Pressable {
public:
    ItemButton(const Item& item, QWidget* parent)
        : tk::Pressable(AppStyles::plainPressable(), parent), item_(item) {
        setArrowKeysMoveFocus(true);
        setText(item.label);
        setAccessibleName(item.label);
        tk::accessible::setRole(this, QAccessible::PageTab, true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        highlight_ = new tk::Transition(this, [this] { update(); });
    }

    // The constructor of the bar passes animated = false so that the first paint already shows the
    // final state; later changes fade.
    void setSelected(bool selected, bool animated) {
        selected_ = selected;
        if (animated)
            highlight_->animateTo(selected ? 1 : 0, AppMotion::state);
        else
            highlight_->jumpTo(selected ? 1 : 0);
        tk::accessible::setSelected(this, selected);
    }
    qreal progress() const { return highlight_->value(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal t = highlight_->value();
        // The bar's layout has no spacing, so these 2 px on each side are what keeps adjoining
        // highlights 4 px apart during a cross-fade.
        const QRectF area = QRectF(rect()).adjusted(2, 0, -2, 0);
        if (t > 0) {
            painter.setPen(Qt::NoPen);
            // Blending from gold at zero opacity, not from a plain transparent colour, keeps the
            // hue gold through the whole fade.
            painter.setBrush(
                tk::blend(AppTheme::withOpacity(AppTheme::gold, 0), AppTheme::gold, t));
            painter.drawRoundedRect(area, kHighlightRadius, kHighlightRadius);
        }
        // On the gold highlight the ring takes the text colour.
        paintFocusRing(painter, area.adjusted(1, 1, -1, -1), kHighlightRadius,
                       selected_ ? AppTheme::textPrimary : AppTheme::gold);
        const QColor color = tk::blend(AppTheme::textMuted, AppTheme::onGold, t);
        const QFont font = labelFont(selected_);
        const int labelHeight = QFontMetrics(font).height();
        // Centres symbol and label as one block. In a 68 px bar an item is 56 px high; with a 14
        // px label, top is (56 - 22 - 14) / 2 = 10 and the label starts at 32.
        const int top = (height() - kIconSize - labelHeight) / 2;
        tk::icon::paint(painter, QRectF((width() - kIconSize) / 2.0, top, kIconSize, kIconSize),
                        item_.icon, color);
        painter.setPen(color);
        const QRect labelRect(kLabelInset, top + kIconSize, width() - 2 * kLabelInset, labelHeight);
        // Laid out once and kept (the bar is painted under every frame of the
        // list scrolling beneath it).
        tk::TextLine::elided(item_.label, font, layoutDirection(), labelRect.width())
            .draw(painter, labelRect, Qt::AlignCenter);
    }

private:
    Item item_;
    bool selected_ = false;
    tk::Transition* highlight_;
};

PillNavBar::PillNavBar(QList<Item> items, int selectedIndex, OnTap onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setAccessibleName(QCoreApplication::translate("PillNavBar", "التنقل"));
    tk::accessible::setRole(this, QAccessible::PageTabList);
    tk::keyboard::setArrowGroup(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new ItemButton(items[i], this);
        button->setObjectName(QStringLiteral("navItem%1").arg(i));
        connect(button, &QAbstractButton::clicked, this, [this, i] { tapped(i); });
        // Equal stretch gives the items equal widths whatever their labels: at 360 px, the 348 px
        // inside the insets are shared out evenly.
        layout->addWidget(button, 1);
        items_.append(button);
    }
    // An index out of range lands on the nearest item, so 7 with five items becomes 4. With no
    // items the result is 0, which the bounds check in setSelectedIndex keeps from being used as a
    // list index.
    selected_ = std::clamp(selectedIndex, 0, std::max(0, int(items_.size()) - 1));
    for (int i = 0; i < items_.size(); ++i) items_[i]->setSelected(i == selected_, false);
}

// The position in this list is the index that the callback and setSelectedIndex use, so reordering
// entries changes what each index means to the owner.
QList<PillNavBar::Item> PillNavBar::homeItems() {
    return {
        {QStringLiteral("home"), QCoreApplication::translate("PillNavBar", "الرئيسية")},
        {QStringLiteral("map"), QCoreApplication::translate("PillNavBar", "الخريطة")},
        {QStringLiteral("local_gas_station"), QCoreApplication::translate("PillNavBar", "المحطات")},
        {QStringLiteral("bookmark"), QCoreApplication::translate("PillNavBar", "الحجوزات")},
        {QStringLiteral("person"), QCoreApplication::translate("PillNavBar", "الملف")},
    };
}

// Ignores an index out of range and the current one, so a repeated call does not restart the fade.
void PillNavBar::setSelectedIndex(int index) {
    if (index < 0 || index >= items_.size() || index == selected_) return;
    items_[selected_]->setSelected(false, true);
    selected_ = index;
    items_[selected_]->setSelected(true, true);
}

QWidget* PillNavBar::itemWidget(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

qreal PillNavBar::highlightProgress(int index) const {
    return index >= 0 && index < items_.size() ? items_[index]->progress() : 0;
}

QSize PillNavBar::sizeHint() const {
    return {kPreferredWidth, kBarHeight};
}

// The selection moves first, so the callback already reads the new selectedIndex(). Tapping the
// current item changes nothing here but still reaches the callback.
void PillNavBar::tapped(int index) {
    setSelectedIndex(index);
    if (onTap_) onTap_(index);
}

void PillNavBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::borderSubtle, 1));
    painter.setBrush(AppTheme::surface);
    painter.drawRoundedRect(tk::plate::strokeRect(QRectF(rect())), kRadius, kRadius);
}

PillNavShadow::PillNavShadow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PillNavShadow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget is expected to be larger than the bar by kMargin on every side; a 400 x 108
    // shadow widget yields a 360 x 68 bar shape.
    const QRectF bar = QRectF(rect()).marginsRemoved(QMarginsF(kMargin, kMargin, kMargin, kMargin));
    tk::shadow::paintRoundedRect(painter, bar, PillNavBar::kRadius,
                                 {AppTheme::shadowHigh, kShadowBlur, 0, QPointF(0, kShadowDrop)});
}

}  // namespace zarvel::app
