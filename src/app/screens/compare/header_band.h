// The compare screen's header: the compared units side by side, each a tappable
// unit face, with thin lines between them. Part of CompareScreen.
#pragma once

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QWidget>

#include <functional>

#include "app/screens/compare/compare_screen.h"
#include "app/screens/compare/unit_face.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/paint/mirror.h"

namespace zarvel::app {

// The units side by side on the surface colour, a line along the bottom edge,
// thin vertical lines between them.
class CompareScreen::HeaderBand : public QWidget {
public:
    static constexpr int kSeparatorHeight = 48;

    explicit HeaderBand(QWidget* parent) : QWidget(parent) {
        auto* outer = new QHBoxLayout(this);
        outer->setContentsMargins(AppSpacing::lg, AppSpacing::md, AppSpacing::lg, AppSpacing::md);
        row_ = new QWidget(this);
        row_->setMaximumWidth(AppWidth::column);
        layout_ = new QHBoxLayout(row_);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(AppSpacing::sm);
        outer->addWidget(row_);
    }

    QList<tk::Card*> units() const { return cards_; }

    template <class OnTap>
    void show(const QList<Listing>& units, int current, OnTap onTap) {
        // A tap on a unit rebuilds the band from inside that unit's clicked():
        // the old widgets go later, and the keyboard focus stays on its place.
        int focused = -1;
        for (int i = 0; i < cards_.size(); ++i)
            if (cards_[i]->hasFocus()) focused = i;
        while (QLayoutItem* item = layout_->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        cards_.clear();
        for (int i = 0; i < units.size(); ++i) {
            if (i > 0) {
                auto* line = new QWidget(row_);
                line->setFixedSize(1, kSeparatorHeight);
                line->setAutoFillBackground(true);
                QPalette palette = line->palette();
                palette.setColor(QPalette::Window, AppTheme::border);
                line->setPalette(palette);
                layout_->addWidget(line, 0, Qt::AlignVCenter);
            }
            auto* card = new tk::Card(unitCardStyle(), row_);
            card->setTappable(true);  // the button role first, then the name
            card->setAccessibleName(units[i].title);
            card->setAccessibleDescription(
                i == current ? QCoreApplication::translate("HeaderBand", "الوحدة المختارة")
                             : QString());
            card->contentLayout()->addWidget(new UnitFace(units[i].title, i == current, card));
            connect(card, &tk::Card::clicked, this, [onTap, i] { onTap(i); });
            layout_->addWidget(card, 1);
            cards_ << card;
        }
        if (focused >= 0 && focused < cards_.size()) cards_[focused]->setFocus(Qt::TabFocusReason);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::surface);
        p.fillRect(0, height() - 1, width(), 1, AppTheme::border);
    }

private:
    static const tk::CardStyle& unitCardStyle() {
        // No plate of its own: the circle and the name are the unit; the card
        // gives the tap, the keyboard focus ring and the hover.
        static const tk::CardStyle style = [] {
            tk::CardStyle s = AppStyles::tileCard();
            s.fill = Qt::transparent;
            s.outline = Qt::transparent;
            s.radius = AppRadius::tile;
            s.padding = {AppSpacing::xs, AppSpacing::xs, AppSpacing::xs, AppSpacing::xs};
            return s;
        }();
        return style;
    }

    QWidget* row_;
    QHBoxLayout* layout_;
    QList<tk::Card*> cards_;
};

}  // namespace zarvel::app
