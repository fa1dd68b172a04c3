// The console's dashboard ("/admin/dashboard"): a welcome header, four figure
// cards and three recent activity rows, all fixed texts. The bell does nothing.
#pragma once

#include <QColor>
#include <QWidget>

class QVBoxLayout;

namespace tk {
class IconButton;
}

namespace zarvel::app {

class AdminDashboardTab : public QWidget {
    Q_OBJECT
public:
    explicit AdminDashboardTab(QWidget* parent = nullptr);

    tk::IconButton* bellButton() const { return bell_; }

    static constexpr qreal kFigureRatio = 1.6;  // width over height

private:
    QWidget* _buildWelcomeHeader();
    QWidget* _buildStatsGrid();
    QWidget* _buildRecentActivity();
    QWidget* _buildActivityTile(const QString& text, const QString& time, const QString& icon,
                                const QColor& color);

    tk::IconButton* bell_;
};

}  // namespace zarvel::app
