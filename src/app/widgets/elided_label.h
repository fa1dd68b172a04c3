// One line of text in a font and colour, cut with an ellipsis when it does
// not fit (a station's name under a price, say).
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace zarvel::app {

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    ElidedLabel(const QString& text, const QFont& font, const QColor& color,
                QWidget* parent = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
};

}  // namespace zarvel::app
