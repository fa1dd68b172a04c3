// A row of page dots: the current page a wider pill, the others round dots; the
// width and colour move between dots over the style's duration. From the start edge.
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

namespace tk {

class Transition;

class PageDots : public QWidget {
    Q_OBJECT
public:
    explicit PageDots(const PageDotsStyle& style, QWidget* parent = nullptr);

    void setPageDotsStyle(const PageDotsStyle& style);
    void setCount(int count);
    int count() const { return count_; }
    void setCurrent(int index);
    int current() const { return current_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageDotsStyle style_;
    int count_ = 0;
    int current_ = 0;
    int previous_ = 0;
    Transition* move_;
};

}  // namespace tk
