// Symbols from the Material icon fonts, named by their ligature ("home",
// "storefront", "notifications_none", ...). Icons are always drawn from the font.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace tk {

enum class IconVariant { filled, outlined };

namespace icon {

// The icon font at a pixel size.
QFont font(int pixelSize, IconVariant variant = IconVariant::filled);
// Paints `name` centred in `rect`, as large as the shorter side.
void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color,
           IconVariant variant = IconVariant::filled);
// The square of side `side` centred on `centre`: where a symbol stands in the
// middle of a plate or a header.
inline QRectF at(const QPointF& centre, qreal side) {
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}
// A cached pixmap of one icon.
QPixmap pixmap(const QString& name, int size, const QColor& color,
               IconVariant variant = IconVariant::filled, qreal devicePixelRatio = 1.0);
// True when the icon fonts are available (loaded by the application at start).
bool available();
// True when the font of `variant` turns `name` into one glyph of its own (a
// name the font does not know comes out as loose letters or an empty box).
bool hasGlyph(const QString& name, IconVariant variant = IconVariant::filled);

// Every icon painted while recording is on, with the variant it was drawn in:
// lets a check walk the screens and then ask hasGlyph() of each.
struct Request {
    QString name;
    IconVariant variant;
    bool operator==(const Request&) const = default;
};
void setRecording(bool on);
QList<Request> recorded();

}  // namespace icon

// A widget that shows one icon.
class IconView : public QWidget {
    Q_OBJECT
public:
    IconView(const QString& name, int size, const QColor& color,
             IconVariant variant = IconVariant::filled, QWidget* parent = nullptr);
    void setIcon(const QString& name);
    void setColor(const QColor& color);
    void setVariant(IconVariant variant);
    void setOpacity(qreal opacity);
    QString iconName() const { return name_; }
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    int size_;
    QColor color_;
    IconVariant variant_;
    qreal opacity_ = 1.0;
};

}  // namespace tk
