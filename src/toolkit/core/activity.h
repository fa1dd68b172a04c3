// Counts asynchronous work under way (requests, picture loads), so that a capture
// or a test can wait until a screen's loads have settled.
#pragma once

#include <QObject>

namespace tk {

class Activity : public QObject {
    Q_OBJECT
public:
    static Activity& instance();
    int pending() const { return pending_; }
    void begin();
    void end();

signals:
    // A piece of work started; the last one under way ended.
    void began();
    void idle();

private:
    int pending_ = 0;
};

// Marks one piece of work for as long as it lives.
class ActivityToken {
public:
    ActivityToken() { Activity::instance().begin(); }
    ~ActivityToken() { Activity::instance().end(); }
    ActivityToken(const ActivityToken&) = delete;
    ActivityToken& operator=(const ActivityToken&) = delete;
};

}  // namespace tk
