#include "toolkit/ui/text/reading_order.h"

namespace tk::text {
namespace {

constexpr QChar kLeftToRightIsolate{0x2066};
constexpr QChar kPopDirectionalIsolate{0x2069};
constexpr QChar kRightToLeftMark{0x200F};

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
    QStringList shown;
    for (const QString& part : parts) {
        if (part.isEmpty()) continue;
        shown << (hasRightToLeftLetter(part) ? part : leftToRight(part));
    }
    if (shown.isEmpty()) return {};
    // The mark makes the line right to left however a label guesses direction.
    return kRightToLeftMark + shown.join(separator);
}

QString withoutDirectionMarks(const QString& text) {
    QString out = text;
    out.remove(kLeftToRightIsolate).remove(kPopDirectionalIsolate).remove(kRightToLeftMark);
    return out;
}

}  // namespace tk::text
