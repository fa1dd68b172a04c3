// A periodic tick (a countdown's seconds). Runs on a QTimer, or on the
// ManualClock when a test has installed one when the ticker starts.
#pragma once

#include <QObject>

#include <chrono>

class QTimer;

namespace tk {

class ManualClock;

class Ticker : public QObject {
    Q_OBJECT
public:
    explicit Ticker(std::chrono::milliseconds interval, QObject* parent = nullptr);
    ~Ticker() override;

    std::chrono::milliseconds interval() const { return interval_; }
    void start();
    void stop();
    bool isActive() const { return active_; }

signals:
    void tick();

private:
    friend class ManualClock;

    std::chrono::milliseconds interval_;
    QTimer* timer_;
    bool active_ = false;
    ManualClock* manual_ = nullptr;
    qint64 nextDueMs_ = 0;  // on the manual clock, milliseconds since the epoch
};

}  // namespace tk
