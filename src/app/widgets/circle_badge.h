// A circle holding an icon or a short text: the brand circle, an avatar, a
// success or lock mark. Filled with the gold gradient unless a fill colour is
// given; an optional soft glow behind it.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

#include "app/theme/app_theme.h"
#include "toolkit/ui/paint/shadow.h"

namespace zarvel::app {

// A circle holding an icon or a short text. Filled with the gold gradient unless
// a fill colour is given; an optional soft glow behind it.
class CircleBadge : public QWidget {
    Q_OBJECT
public:
    CircleBadge(int diameter, QWidget* parent = nullptr);

    void setFill(const QColor& color) {
        fill_ = color;
        update();
    }
    void setGlow(const tk::shadow::Spec& glow) {
        glow_ = glow;
        updateGeometry();
        update();
    }
    void setIcon(const QString& name, const QColor& color, int size);
    void setText(const QString& text, const QColor& color, const QFont& font);
    QString text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int margin() const;

    int diameter_;
    std::optional<QColor> fill_;
    std::optional<tk::shadow::Spec> glow_;
    QString icon_;
    QString text_;
    QColor foreground_{AppTheme::onGold};
    QFont font_;
    int iconSize_ = AppIconSize::inBadge;
};

}  // namespace zarvel::app
