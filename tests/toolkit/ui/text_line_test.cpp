// A TextLine paints what QPainter::drawText paints, pixel for pixel, and
// measures and elides as the text helpers do.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "toolkit/ui/text/text_line.h"
#include "toolkit/ui/text/text_metrics.h"

namespace {

QFont testFont(int pixelSize, QFont::Weight weight = QFont::Normal) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QImage blank() {
    QImage image(160, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Both ways of painting `text` in `rect` with `flags` (the line with
// `lineFlags`, when given), on a painter set up as a widget's would be.
std::pair<QImage, QImage> paintBoth(const QString& text, const QFont& font,
                                    Qt::LayoutDirection direction, const QRectF& rect, int flags,
                                    int lineFlags = -1) {
    QImage expected = blank();
    QImage actual = blank();
    const tk::TextLine line(text, font, direction);
    for (QImage* image : {&expected, &actual}) {
        QPainter painter(image);
        painter.setLayoutDirection(direction);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(250, 200, 60));
        painter.setFont(font);
        if (image == &expected)
            painter.drawText(rect, flags, text);
        else
            line.draw(painter, rect, lineFlags < 0 ? flags : lineFlags);
    }
    return {expected, actual};
}

TEST(TextLineTest, PaintsWhatDrawTextPaints) {
    const QStringList texts{
        QStringLiteral("محطة زارفل التجمع"),
        QStringLiteral("Zarvel station"),
        QStringLiteral("3 وحدة متاحة"),
        QStringLiteral("4.25"),
        QStringLiteral("القاهرة، "),  // a trailing space, as an empty governorate leaves
        QStringLiteral(" مفتوح"),
        QStringLiteral("سطر\nوسطر"),  // a line feed makes two lines
        QString(),
    };
    const QList<int> alignments{Qt::AlignLeft | Qt::AlignVCenter,
                                Qt::AlignRight | Qt::AlignVCenter,
                                Qt::AlignHCenter | Qt::AlignTop,
                                Qt::AlignRight | Qt::AlignBottom,
                                Qt::AlignCenter,
                                Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip};
    // Roomy rects and rects shorter than a line, which drawText clips to:
    // through the glyphs, or (17) only through the line's empty top and bottom;
    // and rects as wide as the text, as a row gives its texts, or a little less.
    const QList<QRectF> rects{QRectF(6, 4, 140, 50), QRectF(10.5, 20, 90, 12), QRectF(0, 0, 30, 22),
                              QRectF(20, 30, 120, 17)};
    const QList<QFont> fonts{testFont(16, QFont::Bold), testFont(12)};
    int unclippedCases = 0;
    for (const QString& text : texts)
        for (const auto direction : {Qt::RightToLeft, Qt::LeftToRight})
            for (const QFont& font : fonts) {
                const int width = tk::TextLine(text, font, direction).width();
                QList<QRectF> places = rects;
                places << QRectF(7, 9, width, 17) << QRectF(7, 9, width - 3, 40);
                for (const int flags : alignments)
                    for (const QRectF& rect : places) {
                        const auto [expected, actual] =
                            paintBoth(text, font, direction, rect, flags);
                        ASSERT_TRUE(expected == actual)
                            << text.toStdString() << " direction " << direction << " flags "
                            << flags << " rect " << rect.x() << "," << rect.y() << " "
                            << rect.width() << "x" << rect.height() << " px " << font.pixelSize();
                        // Glyphs inside the rect need no clip.
                        const tk::TextLine line(text, font, direction);
                        if (text.isEmpty() || !rect.contains(line.inkRect(rect, flags))) continue;
                        const auto [clipped, unclipped] =
                            paintBoth(text, font, direction, rect, flags, flags | Qt::TextDontClip);
                        ASSERT_TRUE(clipped == unclipped)
                            << text.toStdString() << " flags " << flags;
                        ++unclippedCases;
                    }
            }
    EXPECT_GT(unclippedCases, 0);
}

TEST(TextLineTest, MeasuresAndElidesAsTheTextHelpers) {
    const QFont font = testFont(14, QFont::DemiBold);
    const QString name = QStringLiteral("محطة زارفل رقم 12 على الطريق الدائري الأوسط");
    for (const QString& text :
         {name, QStringLiteral("القاهرة، "), QStringLiteral("40 موقف"), QString()}) {
        const tk::TextLine line(text, font, Qt::RightToLeft);
        EXPECT_EQ(line.width(), tk::text::width(font, text)) << text.toStdString();
        EXPECT_EQ(line.text(), text);
    }
    const int full = tk::text::width(font, name);
    for (const int available : {full + 10, full - 1, full - 2, full / 2, 8, 0}) {
        const tk::TextLine line = tk::TextLine::elided(name, font, Qt::RightToLeft, available);
        EXPECT_EQ(line.text(), tk::text::elided(font, name, available)) << available;
    }
    const QString huge(100'000, QChar(0x0628));
    EXPECT_EQ(tk::TextLine::elided(huge, font, Qt::RightToLeft, 1'000'000).text().size(),
              tk::text::kMaxLineLength)
        << "the one-line cap holds";
}

TEST(TextLineTest, FontDatabaseChangesRenewTheLayouts) {
    const QFont font = testFont(15);
    const tk::TextLine before(QStringLiteral("مغلق"), font, Qt::RightToLeft);
    const int generation = tk::TextLine::generation();
    emit qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(tk::TextLine::generation(), generation + 1);
    // A line held across the change still paints; a new one is laid out afresh.
    const tk::TextLine after(QStringLiteral("مغلق"), font, Qt::RightToLeft);
    EXPECT_EQ(after.text(), before.text());
    const auto [expected, actual] =
        paintBoth(QStringLiteral("مغلق"), font, Qt::RightToLeft, QRectF(0, 0, 100, 30),
                  Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(expected == actual);
}

}  // namespace
