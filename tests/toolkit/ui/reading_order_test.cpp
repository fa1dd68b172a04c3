// Mixed texts read in their order: each case is put together by the reading-order
// piece, laid out as a label lays it out (the direction guessed from the text)
// and in a right-to-left paragraph, and the runs are found where a reader meets
// them — from the right edge leftwards, each left-to-right run drawn as typed.
#include <QGuiApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "toolkit/ui/text/reading_order.h"

namespace {

using tk::text::leftToRight;
using tk::text::readingOrder;

// The horizontal extent of each character of `text` as drawn in one line.
QList<std::pair<qreal, qreal>> characterExtents(const QString& text,
                                                Qt::LayoutDirection direction) {
    QTextLayout layout(text, QFont(QStringLiteral("DejaVu Sans")));
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(4000);
    layout.endLayout();
    QList<std::pair<qreal, qreal>> extents;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QRectF box;
        for (const QGlyphRun& run : line.glyphRuns(int(i), 1)) box |= run.boundingRect();
        extents.append({box.left(), box.right()});
    }
    return extents;
}

// Where `run` starts in `text`, after `from`, and its extent and whether its
// characters follow its own direction (left to right for a run without Arabic).
struct Placed {
    qreal left = 0;
    qreal right = 0;
    bool inOrder = false;
};

Placed place(const QString& text, const QList<std::pair<qreal, qreal>>& extents, const QString& run,
             qsizetype& from) {
    const qsizetype at = text.indexOf(run, from);
    if (at < 0) return {};
    from = at + run.size();
    Placed placed{1e9, -1e9, true};
    const bool arabic = tk::text::hasRightToLeftLetter(run);
    qreal previous = arabic ? 1e9 : -1e9;
    for (qsizetype i = at; i < at + run.size(); ++i) {
        const auto [left, right] = extents[i];
        if (right <= left) continue;  // a mark or a space drawn as nothing
        placed.left = std::min(placed.left, left);
        placed.right = std::max(placed.right, right);
        const qreal middle = (left + right) / 2;
        if (text[i].isSpace() || text[i].direction() == QChar::DirON) continue;
        if (arabic ? middle > previous : middle < previous) placed.inOrder = false;
        previous = middle;
    }
    return placed;
}

// The application's direction for one test, as it was afterwards.
struct Direction {
    explicit Direction(Qt::LayoutDirection direction) {
        QGuiApplication::setLayoutDirection(direction);
    }
    ~Direction() { QGuiApplication::setLayoutDirection(before); }
    Qt::LayoutDirection before = QGuiApplication::layoutDirection();
};

struct Case {
    const char* what;
    QString text;
    QStringList runs;  // in reading order: the first stands at the right edge
};

TEST(ReadingOrder, MixedTextsAreDrawnInTheirReadingOrder) {
    const Direction rightToLeft(Qt::RightToLeft);
    const QList<Case> cases{
        {"a price with K and its unit",
         readingOrder({QStringLiteral("1.5K"), QStringLiteral("ج/شهر")}),
         {QStringLiteral("1.5K"), QStringLiteral("ج/شهر")}},
        {"a price with M and its unit",
         readingOrder({QStringLiteral("3M"), QStringLiteral("ج/سنة")}),
         {QStringLiteral("3M"), QStringLiteral("ج/سنة")}},
        {"a sum and its currency",
         readingOrder({QStringLiteral("2.5M"), QStringLiteral("ج.م")}),
         {QStringLiteral("2.5M"), QStringLiteral("ج.م")}},
        {"a kind and its id",
         readingOrder({QStringLiteral("متجر"), QStringLiteral("#12")}),
         {QStringLiteral("متجر"), QStringLiteral("#12")}},
        {"an id first",
         readingOrder({QStringLiteral("#7"), QStringLiteral("محجوز")}),
         {QStringLiteral("#7"), QStringLiteral("محجوز")}},
        {"a path", readingOrder({QStringLiteral("/station/1")}), {QStringLiteral("/station/1")}},
        {"a path inside a sentence",
         readingOrder({QStringLiteral("الصفحة"), QStringLiteral("/news/3?x=1"),
                       QStringLiteral("غير موجودة")}),
         {QStringLiteral("الصفحة"), QStringLiteral("/news/3?x=1"), QStringLiteral("غير موجودة")}},
        {"an area and a station",
         readingOrder({QStringLiteral("120 م²"), QStringLiteral("محطة الرئيسية")},
                      QStringLiteral(" - ")),
         {QStringLiteral("120"), QStringLiteral("محطة الرئيسية")}},
        {"a grouped price, its currency and period",
         readingOrder(
             {QStringLiteral("3,000,000"), QStringLiteral("ج.م"), QStringLiteral("/ سنوياً")}),
         {QStringLiteral("3,000,000"), QStringLiteral("ج.م"), QStringLiteral("سنوياً")}},
        {"an e-mail address",
         readingOrder({QStringLiteral("البريد:"), QStringLiteral("a.b@x.eg")}),
         {QStringLiteral("البريد:"), QStringLiteral("a.b@x.eg")}},
    };
    for (const Case& c : cases) {
        // A label guesses its direction from the text; a right-to-left page sets it.
        const Qt::LayoutDirection guessed =
            c.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        for (const Qt::LayoutDirection direction : {guessed, Qt::RightToLeft}) {
            SCOPED_TRACE(std::string(c.what) +
                         (direction == Qt::RightToLeft ? " (right to left)" : " (left to right)"));
            const auto extents = characterExtents(c.text, direction);
            qsizetype from = 0;
            qreal previousLeft = 1e9;
            for (const QString& run : c.runs) {
                const Placed placed = place(c.text, extents, run, from);
                EXPECT_TRUE(placed.inOrder) << run.toStdString() << " is drawn out of order";
                EXPECT_LE(placed.right, previousLeft + 0.5)
                    << run.toStdString() << " is not to the left of the run before it";
                previousLeft = placed.left;
            }
        }
    }
}

// In a left-to-right application the same pieces read from the left, an Arabic
// part (a station's name from the backend) kept whole.
TEST(ReadingOrder, LeftToRightLinesReadFromTheLeft) {
    const Direction leftToRight(Qt::LeftToRight);
    const QList<Case> cases{
        {"an Arabic name first",
         readingOrder({QStringLiteral("محطة الرئيسية"), QStringLiteral("#12")}),
         {QStringLiteral("محطة الرئيسية"), QStringLiteral("#12")}},
        {"a text and its id",
         readingOrder({QStringLiteral("New booking"), QStringLiteral("#12")}),
         {QStringLiteral("New booking"), QStringLiteral("#12")}},
        {"an area and an Arabic station",
         readingOrder({QStringLiteral("120 m²"), QStringLiteral("محطة الرئيسية")},
                      QStringLiteral(" - ")),
         {QStringLiteral("120"), QStringLiteral("محطة الرئيسية")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto extents = characterExtents(c.text, Qt::LeftToRight);
        qsizetype from = 0;
        qreal previousRight = -1e9;
        for (const QString& run : c.runs) {
            const Placed placed = place(c.text, extents, run, from);
            EXPECT_TRUE(placed.inOrder) << run.toStdString() << " is drawn out of order";
            EXPECT_GE(placed.left, previousRight - 0.5)
                << run.toStdString() << " is not to the right of the run before it";
            previousRight = placed.right;
        }
    }
    EXPECT_EQ(
        tk::text::withoutDirectionMarks(readingOrder({QStringLiteral("a"), QStringLiteral("ب")})),
        QStringLiteral("a ب"));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

TEST(ReadingOrder, LeavesTheTextItselfAlone) {
    const Direction rightToLeft(Qt::RightToLeft);
    const QString price = readingOrder({QStringLiteral("3M"), QString(), QStringLiteral("ج/سنة")});
    EXPECT_EQ(tk::text::withoutDirectionMarks(price), QStringLiteral("3M ج/سنة"));
    EXPECT_EQ(tk::text::withoutDirectionMarks(leftToRight(QStringLiteral("/a/b"))),
              QStringLiteral("/a/b"));
    EXPECT_EQ(readingOrder({}), QString());
    EXPECT_EQ(leftToRight(QString()), QString());
}

}  // namespace
