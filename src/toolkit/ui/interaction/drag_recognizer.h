// Recognises a pointer drag along one axis that starts anywhere inside a widget,
// including over children that take presses (cards, buttons). Once the pointer
// has moved past the drag distance along the axis, the recognizer takes the
// drag over: the pressed child gets a release outside itself (so it does not
// click), and the rest of the drag is reported here instead. One recognizer
// owns a drag at a time, so a horizontal pager inside a vertical page works.
// Touch input arrives as the mouse events Qt makes from unhandled touches.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QWidget;

namespace tk {

class DragRecognizer : public QObject {
    Q_OBJECT
public:
    DragRecognizer(QWidget* root, Qt::Orientation axis);
    ~DragRecognizer() override;

    // Asked once the pointer passed the drag distance along the axis, with the
    // move so far; false lets the drag go (to the children or another recognizer).
    void setAcceptFilter(std::function<bool(QPointF delta)> accept) { accept_ = std::move(accept); }
    bool isDragging() const { return dragging_; }

signals:
    void started();
    // The pointer's move from where it was pressed, in pixels.
    void moved(QPointF delta);
    // Released; velocity in pixels per second along both axes.
    void finished(QPointF velocity);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inside(QObject* object) const;
    void reset();
    QPointF velocity() const;

    QPointer<QWidget> root_;
    Qt::Orientation axis_;
    std::function<bool(QPointF)> accept_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool declined_ = false;
    QPointer<QWidget> pressTarget_;
    QPointF pressGlobal_;
    // Times are the events' own (milliseconds), so the speed is the pointer's
    // whatever delays the event loop.
    struct Sample {
        qint64 ms;
        QPointF pos;
    };
    QList<Sample> samples_;
};

}  // namespace tk
