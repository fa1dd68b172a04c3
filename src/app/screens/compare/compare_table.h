// The compare screen's table: a row per attribute, its label and one cell per
// unit, laid out so that every row is as tall as its tallest cell. Part of
// CompareScreen.
#pragma once

#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "app/screens/compare/compare_screen.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/paint/plate.h"

namespace zarvel::app {

// One row per attribute: the label cell on surfaceRaised, then one cell per
// unit of equal width; every cell of a row as tall as the tallest, so a long
// value wraps and its row grows. Labels hold the text (a screen reader reads
// them); fills, lines and the rounded outline are painted here.
class CompareScreen::Table : public QWidget {
public:
    static constexpr int kLabelCellWidth = 100;
    static constexpr int kCellPadding = 12;

    explicit Table(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void show(const QList<Row>& rows) {
        for (const auto& row : cells_)
            for (QLabel* cell : row) delete cell;
        cells_.clear();
        for (const Row& row : rows) {
            QList<QLabel*> cells;
            auto* label = makeText(row.label, AppTheme::font(TextStyle::bodySmall, QFont::DemiBold),
                                   AppTheme::textColor(TextStyle::bodySmall), this);
            cells << label;
            for (const QString& value : row.values) {
                auto* cell = makeText(value, AppTheme::font(TextStyle::bodyMedium),
                                      AppTheme::textColor(TextStyle::bodyMedium), this);
                cell->setAccessibleName(row.label + QStringLiteral(": ") + value);
                cells << cell;
            }
            for (QLabel* cell : cells) {
                cell->setMargin(kCellPadding);
                cell->show();
            }
            cells_ << cells;
        }
        updateGeometry();
        place(width(), true);
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return const_cast<Table*>(this)->place(width, false);
    }
    QSize sizeHint() const override {
        const int w = AppWidth::column / 2;
        return {w, heightForWidth(w)};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = tk::plate::strokeRect(QRectF(rect()));
        QPainterPath shape;
        shape.addRoundedRect(frame, AppRadius::tile, AppRadius::tile);
        p.save();
        p.setClipPath(shape);
        for (const auto& row : cells_) p.fillRect(row.first()->geometry(), AppTheme::surfaceRaised);
        // Lines between rows, and between the cells of a row.
        for (int r = 0; r + 1 < cells_.size(); ++r)
            p.fillRect(QRect(0, cells_[r].first()->geometry().bottom() + 1, width(), 1),
                       AppTheme::border);
        if (!cells_.isEmpty()) {
            const auto& first = cells_.first();
            for (int c = 1; c < first.size(); ++c) {
                const QRect cell = first[c]->geometry();
                const int x = tk::Mirror::isRightToLeft(this) ? cell.right() + 1 : cell.left();
                p.fillRect(QRect(x, 0, 1, height()), AppTheme::border);
            }
        }
        p.restore();
        p.setPen(QPen(AppTheme::border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }

private:
    static int textHeight(const QLabel* cell, int width) {
        const int inner = std::max(1, width - 2 * kCellPadding);
        const QRect bounds = QFontMetrics(cell->font())
                                 .boundingRect(QRect(0, 0, inner, QWIDGETSIZE_MAX),
                                               Qt::AlignCenter | Qt::TextWordWrap, cell->text());
        return bounds.height() + 2 * kCellPadding;
    }

    // Lays the cells out for `width` (when `apply`) and gives the height needed.
    int place(int width, bool apply) {
        const int inner = std::max(0, width - 2);  // inside the 1-pixel outline
        const tk::Mirror mirror(layoutDirection(), qreal(width));
        int y = 1;
        for (const auto& row : cells_) {
            const int values = int(row.size()) - 1;
            const int valueWidth = values > 0 ? (inner - kLabelCellWidth) / values : 0;
            int height = textHeight(row.first(), kLabelCellWidth);
            for (int c = 1; c < row.size(); ++c)
                height = std::max(height, textHeight(row[c], valueWidth));
            if (apply) {
                int x = 1;
                for (int c = 0; c < row.size(); ++c) {
                    // The last cell takes what the division left over.
                    const int w = c == 0                ? kLabelCellWidth
                                  : c == row.size() - 1 ? inner + 1 - x
                                                        : valueWidth;
                    row[c]->setGeometry(mirror(QRect(x, y, w, height)));
                    x += w;
                }
            }
            y += height;
        }
        return y + 1;
    }

    QList<QList<QLabel*>> cells_;
};

}  // namespace zarvel::app
