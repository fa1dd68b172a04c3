// Plates painted from the cached corners look as the painted path does: the
// same pixels but for rounding in blending, at every size, place and pixel ratio.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/paint/plate.h"

namespace {

// The largest difference of any channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max({largest, std::abs(qRed(rowA[x]) - qRed(rowB[x])),
                                std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                                std::abs(qBlue(rowA[x]) - qBlue(rowB[x])),
                                std::abs(qAlpha(rowA[x]) - qAlpha(rowB[x]))});
    }
    return largest;
}

QImage painted(qreal ratio, QPointF offset, const QRectF& rect, const tk::plate::Look& look,
               bool cached) {
    QImage image(QSize(320, 340) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(20, 30, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset);
    if (cached)
        tk::plate::paint(painter, rect, look);
    else
        tk::plate::paintPath(painter, rect, look);
    return image;
}

TEST(PlateTest, LooksAsThePaintedPath) {
    const QList<tk::plate::Look> looks{
        {QColor(28, 36, 58), QColor(255, 255, 255, 20), 1, 20},  // a card
        {QColor(40, 52, 80, 153), Qt::transparent, 0, 12},       // a translucent strip
        {QColor(46, 204, 113, 31), Qt::transparent, 0, 8},       // a badge
        {QColor(200, 160, 40), QColor(255, 200, 60), 3, 2},      // outline wider than the radius
        {QColor(28, 36, 58), QColor(90, 90, 90), 1, 0},          // square corners
    };
    struct Place {
        qreal ratio;
        QPointF offset;
        QRectF rect;
    };
    const QList<Place> places{
        {1, {0, 0}, {10, 10, 200, 118}},
        {1, {7, 3}, {0, 0, 240, 40}},
        {2, {0, 0}, {10, 10, 200, 118}},
        {2, {0.5, 0}, {10, 10, 61, 22}},
        {1.5, {0, 0}, {11, 10, 200, 90}},  // lands between device pixels: the path
        {1, {0, 0.5}, {10, 10, 200, 118}},
        {1, {0, 0}, {10, 10, 30, 30}},  // too small
        {1, {0, 0}, {10, 10, 41, 41}},
        {2, {3, 1}, {5, 6, 300, 320}},  // edges longer than a copy
    };
    for (const auto& look : looks)
        for (const auto& place : places) {
            const QImage expected = painted(place.ratio, place.offset, place.rect, look, false);
            const QImage actual = painted(place.ratio, place.offset, place.rect, look, true);
            EXPECT_LE(largestDifference(expected, actual), 2)
                << "radius " << look.radius << " ratio " << place.ratio << " rect "
                << place.rect.width() << "x" << place.rect.height() << " at " << place.offset.x()
                << "," << place.offset.y();
        }
}

// A card inside a window is painted through the window's painter, moved to the
// card's place: its plate must land there.
TEST(PlateTest, CardsInsideAWindowLandInTheirPlace) {
    tk::CardStyle style;
    style.fill = QColor(28, 36, 58);
    style.outline = QColor(255, 255, 255, 20);
    style.radius = 20;
    style.margins = {};
    const QColor window(20, 30, 60);
    QWidget parent;
    parent.resize(300, 200);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, window);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto* card = new tk::Card(style, &parent);
    card->setGeometry(13, 27, 240, 118);
    for (const qreal ratio : {1.0, 2.0}) {
        QImage actual(parent.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        actual.setDevicePixelRatio(ratio);
        parent.render(&actual);
        QImage expected(actual.size(), QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(ratio);
        expected.fill(window);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        tk::plate::paintPath(painter, QRectF(card->geometry()),
                             {style.fill, style.outline, style.outlineWidth, style.radius});
        painter.end();
        EXPECT_LE(largestDifference(expected, actual), 2) << "ratio " << ratio;
    }
}

TEST(PlateTest, ACornersPathRoundsOnlyTheCornersGivenAndNoMoreThanHalfTheSide) {
    const QRectF rect(10, 20, 100, 40);
    const QPainterPath top = tk::plate::cornersPath(rect, 8, 8, 0, 0);
    EXPECT_EQ(top.boundingRect(), rect);
    EXPECT_FALSE(top.contains(QPointF(10.5, 20.5)));   // top left: rounded
    EXPECT_FALSE(top.contains(QPointF(109.5, 20.5)));  // top right: rounded
    EXPECT_TRUE(top.contains(QPointF(10.5, 59.5)));    // bottom left: square
    EXPECT_TRUE(top.contains(QPointF(109.5, 59.5)));   // bottom right: square

    // A radius past half the shorter side makes the ends half circles.
    const QPainterPath pill = tk::plate::cornersPath(rect, 500, 500, 500, 500);
    EXPECT_EQ(pill.boundingRect(), rect);
    EXPECT_TRUE(pill.contains(QPointF(30, 21)));   // where the straight edge starts
    EXPECT_FALSE(pill.contains(QPointF(15, 25)));  // outside the half circle
}

}  // namespace
