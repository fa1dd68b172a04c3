// The units set side by side on the compare screen: two or three real
// listings, kept for the session (never on disk).
//
// Screens that open the compare screen first say where its units come from:
// a station's page asks for that station's first two available units, the
// stations tab for the feed's first two. The compare screen resolves that
// request once the feed has loaded. Once the user has added a unit, the
// selection is theirs and later requests leave it alone.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include "app/models/listing.h"

namespace zarvel::app {

class CompareUnits : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxUnits = 3;

    enum class AddResult { added, alreadyCompared, full };

    // Where the next compare screen takes its first units from, unless the
    // user already chose (then nothing changes).
    void startFromStation(const QString& stationName);
    void startFromFeed();
    // True while a start request waits for the feed.
    bool isWaitingForFeed() const { return request_.has_value(); }
    // Fills the selection from `feed` as the pending request asks; false when
    // nothing was pending.
    bool resolve(const QList<Listing>& feed);

    const QList<Listing>& units() const { return units_; }
    bool contains(const QString& listingId) const;
    bool isFull() const { return units_.size() >= kMaxUnits; }
    // Adds a unit chosen by the user; the selection becomes theirs.
    AddResult add(const Listing& unit);
    bool isChosenByUser() const { return chosen_; }

    // The unit marked in gold, whose page "اختيار" opens.
    int currentIndex() const { return current_; }
    const Listing* current() const;
    void setCurrentIndex(int index);

    // Forgets everything (a new session; tests).
    void clear();

    // The units a request starts with.
    static QList<Listing> stationUnits(const QList<Listing>& feed, const QString& stationName);
    static QList<Listing> feedUnits(const QList<Listing>& feed);

signals:
    void changed();

private:
    struct Request {
        bool fromStation = false;
        QString stationName;
    };
    void start(Request request);

    QList<Listing> units_;
    int current_ = 0;
    bool chosen_ = false;
    std::optional<Request> request_;
};

// The one selection of the session.
CompareUnits& compareUnitsProvider();

}  // namespace zarvel::app
