#include "toolkit/ui/text/reading_order.h"

#include <QGuiApplication>

namespace tk::text {
namespace {

constexpr QChar kLeftToRightIsolate{0x2066};
constexpr QChar kPopDirectionalIsolate{0x2069};
constexpr QChar kRightToLeftIsolate{0x2067};
constexpr QChar kRightToLeftMark{0x200F};
constexpr QChar kLeftToRightMark{0x200E};

}  // namespace

QString leftToRight(const QString& run) {
    if (run.isEmpty()) return run;
    return kLeftToRightIsolate + run + kPopDirectionalIsolate;
}

bool hasRightToLeftLetter(const QString& text) {
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL) return true;
    }
    return false;
}

QString readingOrder(const QStringList& parts, const QString& separator) {
    // Lines read in the application's direction; a run of the other direction
    // (a left-to-right id in Arabic, an Arabic name in English) is kept whole.
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    QStringList shown;
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        if (rightToLeft)
            shown << (hasRightToLeftLetter(part) ? part : leftToRight(part));
        else
            shown << (hasRightToLeftLetter(part)
                          ? kRightToLeftIsolate + part + kPopDirectionalIsolate
                          : part);
    }
    if (shown.isEmpty()) return {};
    // The mark makes the line read in that direction however a label guesses it.
    return (rightToLeft ? kRightToLeftMark : kLeftToRightMark) + shown.join(separator);
}

QString withoutDirectionMarks(const QString& text) {
    QString out = text;
    out.remove(kLeftToRightIsolate)
        .remove(kRightToLeftIsolate)
        .remove(kPopDirectionalIsolate)
        .remove(kRightToLeftMark)
        .remove(kLeftToRightMark);
    return out;
}

}  // namespace tk::text
