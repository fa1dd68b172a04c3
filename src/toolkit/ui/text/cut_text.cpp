/*
 * Keeps a map from cut text to missing pixels in a dynamic property of the widget itself, and
 * derives the tooltip from that map. Painting goes through elided(), which measures the text and
 * hands the result to recordCut(); that updates the map first, then the tooltip. cutShortfall()
 * only reads the map.
 */
#include "toolkit/ui/text/cut_text.h"

#include <QVariantMap>
#include <QWidget>

#include <algorithm>

#include "toolkit/ui/text/text_metrics.h"

namespace tk::text {
namespace {

constexpr char kCutTexts[] = "tk_cutTexts";      // whole text -> missing pixels
constexpr char kCutToolTip[] = "tk_cutToolTip";  // the tooltip set here, if any

void updateToolTip(QWidget* owner, const QVariantMap& cut) {
    const QString ours = owner->property(kCutToolTip).toString();
    // A tooltip of the caller's own stays.
    if (!owner->toolTip().isEmpty() && owner->toolTip() != ours) return;
    QString tip;
    if (!cut.isEmpty()) {
        tip = owner->accessibleName();
        if (tip.isEmpty()) tip = cut.keys().join(QLatin1Char('\n'));
    }
    // A cut text is recorded again at each paint; stopping here avoids setting an unchanged
    // tooltip every time.
    if (tip == ours) return;
    owner->setProperty(kCutToolTip, tip);
    owner->setToolTip(tip);
}

}  // namespace

void recordCut(QWidget* owner, const QString& text, int missing) {
    if (!owner || text.isEmpty()) return;
    QVariantMap cut = owner->property(kCutTexts).toMap();
    const bool had = cut.contains(text);
    if (missing > 0) {
        cut.insert(text, missing);
    } else if (had) {
        cut.remove(text);
    } else {
        return;
    }
    owner->setProperty(kCutTexts, cut);
    updateToolTip(owner, cut);
}

QString elided(QWidget* owner, const QFont& font, const QString& text, int available) {
    const QString shown = elided(font, text, available);
    const QString line = capLine(text);
    recordCut(owner, line,
              shown == line ? 0 : std::max(1, width(font, line) - std::max(0, available)));
    return shown;
}

int cutShortfall(const QWidget* widget) {
    int widest = 0;
    const QVariantMap cut = widget->property(kCutTexts).toMap();
    for (const QVariant& missing : cut) widest = std::max(widest, missing.toInt());
    return widest;
}

}  // namespace tk::text
