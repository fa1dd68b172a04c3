/*
 * Shows a search result as a card with one child that paints the icon, both text lines and the end
 * mark by hand. The strings live in the tile; the child reads them when it paints, so the setters
 * store the new values, refresh the accessible texts and ask the child to repaint. The mark also
 * decides whether the card can be tapped. The same static style feeds the constructor and
 * tileHeight, which keeps a list's row height in step with the tiles.
 */
#include "app/widgets/search_result_tile.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/cut_text.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {
namespace {

using T = AppTheme;

// Tile geometry (logical, left to right; mirrored when painting).
//
//   +-----------------------------------------------------------+
//   | (icon)  title ..........................................  > |
//   |         subtitle .......................................    |
//   +-----------------------------------------------------------+
constexpr qreal kPad = 14;
constexpr qreal kIcon = 26;
constexpr qreal kEndIcon = 20;
// The text lines sit centred in this height: the title runs from 10 to 36 and the subtitle from 36
// to 58, which leaves 10 below.
constexpr int kHeight = 68;
// The title's and the subtitle's lines: their tops and heights.
constexpr qreal kTitleTop = 10;
constexpr qreal kTitleHeight = 26;
constexpr qreal kSubtitleTop = 36;
constexpr qreal kSubtitleHeight = 22;

// Built on first use and then shared, so the returned reference stays valid and a tile does not
// build a style of its own.
const tk::CardStyle& tileStyle() {
    static const tk::CardStyle style = [] {
        tk::CardStyle s = AppStyles::glassCard();
        s.radius = AppRadius::tile;
        s.margins = {0, 0, 0, 0};
        s.shadowed = false;  // many tiles in a list: the outline carries the shape
        return s;
    }();
    return style;
}

}  // namespace

class SearchResultTile::Content : public QWidget {
public:
    explicit Content(SearchResultTile* tile) : QWidget(tile), tile_(tile) {
        // Lets taps through to the card behind, which does the clicking.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(kHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const tk::Mirror vis(this);
        const int start = vis.start() | Qt::AlignVCenter;
        const qreal w = width();

        tk::icon::paint(p, vis({kPad, (kHeight - kIcon) / 2, kIcon, kIcon}), tile_->icon_, T::gold);

        // End edge: the mark, or the chevron.
        qreal endW = kEndIcon;
        if (!tile_->mark_.isEmpty()) {
            const QFont mf = T::font(TextStyle::labelLarge);
            const qreal markW = tk::text::width(mf, tile_->mark_);
            // A mark 40 wide takes 40 + 20 + AppSpacing::xs at the end edge, and the text lines
            // give up that much.
            endW = markW + kEndIcon + AppSpacing::xs;
            const qreal x = w - kPad - endW;
            tk::icon::paint(p, vis({x, (kHeight - kEndIcon) / 2, kEndIcon, kEndIcon}),
                            QStringLiteral("check_circle"), T::gold);
            p.setFont(mf);
            p.setPen(T::gold);
            p.drawText(vis({x + kEndIcon + AppSpacing::xs, 0, markW, qreal(kHeight)}), start,
                       tile_->mark_);
        } else {
            // Mirroring moves the rectangle; the symbol that points the right way is picked by
            // name.
            tk::icon::paint(
                p, vis({w - kPad - kEndIcon, (kHeight - kEndIcon) / 2, kEndIcon, kEndIcon}),
                vis.pick(QStringLiteral("chevron_right"), QStringLiteral("chevron_left")),
                T::textMuted);
        }

        const qreal textX = kPad + kIcon + AppSpacing::md;
        // A tile 360 wide without a mark has 360 - 14 - 20 - 40 = 286 for the text, less two
        // AppSpacing::md. A very narrow tile or a long mark gives 0, not a negative width.
        const qreal textW = std::max<qreal>(0, w - kPad - endW - AppSpacing::md - textX);
        const QFont tf = T::font(TextStyle::bodyMedium);
        const QFont sf = T::font(TextStyle::bodySmall);
        p.setFont(tf);
        p.setPen(T::textColor(TextStyle::bodyMedium));
        p.drawText(vis({textX, kTitleTop, textW, kTitleHeight}), start,
                   tk::text::elided(tile_, tf, tile_->title_, int(textW)));
        p.setFont(sf);
        p.setPen(T::textColor(TextStyle::bodySmall));
        p.drawText(vis({textX, kSubtitleTop, textW, kSubtitleHeight}), start,
                   tk::text::elided(tile_, sf, tile_->subtitle_, int(textW)));
    }

private:
    SearchResultTile* tile_;
};

SearchResultTile::SearchResultTile(const QString& icon, const QString& title,
                                   const QString& subtitle, QWidget* parent, const QString& mark)
    : tk::Card(tileStyle(), parent), icon_(icon), title_(title), subtitle_(subtitle) {
    // Has to exist before setMark, which calls update() on it.
    content_ = new Content(this);
    contentLayout()->addWidget(content_);
    setMark(mark);  // sets the role before the name below
    setAccessibleName(title_);
}

void SearchResultTile::setMark(const QString& mark) {
    // Stored first, since the tappable state, the description and the painting all derive from it.
    mark_ = mark;
    setTappable(mark_.isEmpty());
    describe();
    content_->update();
}

bool SearchResultTile::setResult(const QString& icon, const QString& title,
                                 const QString& subtitle) {
    // Equal values skip the repaint and the accessibility updates. The mark is neither compared
    // nor changed here: a tile handed on to another result keeps it until setMark is called.
    if (icon == icon_ && title == title_ && subtitle == subtitle_) return false;
    icon_ = icon;
    title_ = title;
    subtitle_ = subtitle;
    setAccessibleName(title_);
    describe();
    content_->update();
    return true;
}

// Static, so a list can size its rows before it has a tile. Beyond the content it counts the
// card's vertical margins, zero in tileStyle, and its padding.
int SearchResultTile::tileHeight() {
    const tk::CardStyle& style = tileStyle();
    return kHeight + style.margins.top() + style.margins.bottom() + style.padding.top() +
           style.padding.bottom();
}

// The painted texts are not labels a screen reader could find, so the subtitle and the mark are
// joined here, as in "subtitle • mark". Has to run again after either one changes.
void SearchResultTile::describe() {
    setAccessibleDescription(mark_.isEmpty() ? subtitle_
                                             : subtitle_ + QStringLiteral(" • ") + mark_);
}

}  // namespace zarvel::app
