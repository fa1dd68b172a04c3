// Lets the pointer drag a scroll area's content along one axis (a horizontal
// row of chips, a list), including over children that take presses, with a
// short glide after a quick release. Vertical lists that can be refreshed use
// PullToRefresh, which drags them itself.
#pragma once

#include <QObject>

class QAbstractScrollArea;
class QVariantAnimation;

namespace tk {

class DragRecognizer;

class DragScroller : public QObject {
    Q_OBJECT
public:
    // Owned by `area`.
    static DragScroller* install(QAbstractScrollArea* area, Qt::Orientation axis);

private:
    DragScroller(QAbstractScrollArea* area, Qt::Orientation axis);

    QAbstractScrollArea* area_;
    Qt::Orientation axis_;
    DragRecognizer* drag_;
    QVariantAnimation* glide_;
    int startValue_ = 0;
};

}  // namespace tk
