// The unit page's picture gallery: the frame the pages fill, with the picture
// counter and the page dots floating over it, and the look of a gallery with
// no picture (or a picture that failed).
#pragma once

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

#include "app/theme/app_theme.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/text/text_metrics.h"

namespace zarvel::app {

// The picture counter over the gallery: white text on a black plate.
class CounterPlate : public QWidget {
public:
    static constexpr int kSides = 20;  // padding, both sides
    static constexpr int kHeight = 26;
    static constexpr qreal kRadius = 12;

    explicit CounterPlate(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("imageCounter"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setText(const QString& text) {
        text_ = text;
        setAccessibleName(text);
        resize(tk::text::width(font(), text_) + kSides, kHeight);
        update();
    }
    QString text() const { return text_; }
    static QFont font() { return AppTheme::font(TextStyle::labelMedium, QFont::DemiBold); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        p.fillPath(path, AppTheme::imagePlate);
        p.setFont(font());
        p.setPen(AppTheme::onImage);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// The gallery's frame: the pages fill it; the counter and dots float over it.
class GalleryFrame : public QWidget {
public:
    // The counter near the top end corner, the dots along the bottom.
    static constexpr int kCounterInset = 14;
    static constexpr int kCounterTop = 100;
    static constexpr int kDotsInset = 10;

    GalleryFrame(QWidget* pages, CounterPlate* counter, tk::PageDots* dots,
                 QWidget* parent = nullptr)
        : QWidget(parent), pages_(pages), counter_(counter), dots_(dots) {
        pages_->setParent(this);
        if (counter_) counter_->setParent(this);
        if (dots_) {
            dots_->setParent(this);
            // The pager beneath runs left to right; the dots follow the reading
            // direction, with the first picture's dot at the start edge.
            dots_->setLayoutDirection(QGuiApplication::layoutDirection());
        }
    }
    void place() {
        pages_->setGeometry(rect());
        if (counter_) {
            counter_->move(width() - kCounterInset - counter_->width(), kCounterTop);
            counter_->raise();
        }
        if (dots_) {
            const QSize size = dots_->sizeHint();
            dots_->setGeometry((width() - size.width()) / 2, height() - kDotsInset - size.height(),
                               size.width(), size.height());
            dots_->raise();
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    QWidget* pages_;
    CounterPlate* counter_;
    tk::PageDots* dots_;
};

// The picture icon on a surfaceRaised area: an empty gallery or a failed picture.
// The placeholder symbol's size, at most half the area's height.
inline constexpr qreal kPlaceholderIcon = 72;

inline void paintPicturePlaceholder(QPainter& p, const QRectF& area, const QString& icon) {
    p.fillRect(area, AppTheme::surfaceRaised);
    const qreal size = std::min<qreal>(kPlaceholderIcon, area.height() / 2);
    tk::icon::paint(p, tk::icon::at(area.center(), size), icon, AppTheme::border);
}

class EmptyGallery : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintPicturePlaceholder(p, rect(), QStringLiteral("image"));
    }
};

}  // namespace zarvel::app
