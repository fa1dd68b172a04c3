// The statistics tab of the administration screen: eight figures from
// "admin/app-stats" on a two-column grid, an inline error with a retry button
// when the load fails, and pull-to-refresh.
#pragma once

#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

#include "app/screens/admin/admin_tab.h"
#include "toolkit/core/translated_text.h"

class QLabel;

namespace tk {
class Button;
class PullToRefresh;
}  // namespace tk

namespace zarvel::app {

class StatsTab : public AdminTab {
    Q_OBJECT
public:
    struct Figure {
        const char* key;
        tk::TranslatedText caption;
        QString icon;
    };
    // The eight figures, in the order shown.
    static const QList<Figure>& figures();

    // The statistics object of a reply: its "data" (absent or null is an empty
    // object). Throws RecordError when the reply is not an object or "data" is
    // not one.
    static nlohmann::json readStats(const nlohmann::json& reply);
    // A figure's text: a number in decimal, a text unchanged, "—" when the key
    // is absent or null.
    static QString valueText(const nlohmann::json& stats, const char* key);

    static constexpr qreal kCardRatio = 1.55;  // width over height

    explicit StatsTab(QWidget* parent = nullptr);

    std::optional<QString> errorText() const { return errorText_; }
    std::optional<nlohmann::json> stats() const { return stats_; }
    // The values on the cards, in figure order (empty unless the grid shows).
    QStringList shownValues() const;
    tk::Button* retryButton() const;
    tk::PullToRefresh* pull() const { return pull_; }

    void _load();

private:
    void render();

    std::optional<QString> errorText_;
    std::optional<nlohmann::json> stats_;
    tk::PullToRefresh* pull_;
    QWidget* grid_;
};

}  // namespace zarvel::app
