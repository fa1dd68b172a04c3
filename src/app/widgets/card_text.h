// One line of text for cards and rows: painted in its font and colour, aligned
// to the start edge (or centred), and cut with an ellipsis when the space is short.
// Both widgets here keep their texts within the one-line cap (text_cap.h).
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QWidget>

namespace zarvel::app {

class CardText : public QWidget {
    Q_OBJECT
public:
    CardText(const QString& text, const QFont& font, const QColor& color,
             QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColor(const QColor& color);
    void setTextFont(const QFont& font);
    // Qt::AlignLeading (default), Qt::AlignHCenter or Qt::AlignTrailing.
    void setHorizontalAlignment(Qt::Alignment alignment);
    void setOpacity(qreal opacity);
    // The text as painted now (with its ellipsis when cut).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor color_;
    Qt::Alignment alignment_ = Qt::AlignLeading;
    qreal opacity_ = 1.0;
};

// A short text on a rounded plate (badges, small chips).
inline constexpr qreal kPlateRadius = 6;
inline constexpr QMargins kPlatePadding{8, 2, 8, 2};

class PlateLabel : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QFont font;
        QColor text;
        QColor fill;
        QColor outline{Qt::transparent};
        qreal radius = kPlateRadius;
        QMargins padding = kPlatePadding;
        QString icon;  // a symbol before the text, in the text colour
    };
    PlateLabel(const QString& text, const Look& look, QWidget* parent = nullptr);
    // Shows `text` while a reader hears `spoken` (a symbol drawn as an icon).
    void setSpokenText(const QString& spoken);

    QString text() const { return text_; }
    const Look& look() const { return look_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Look look_;
};

}  // namespace zarvel::app
