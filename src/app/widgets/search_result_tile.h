// One result of a catalogue search: a glass tile with the kind's icon in gold,
// the title over a muted subtitle, and a chevron at the end edge. A tap, Enter
// or Space emits clicked(). A marked tile (a unit already compared) shows its
// mark in place of the chevron and takes no tap.
#pragma once

#include <QString>

#include "toolkit/ui/controls/card.h"

namespace zarvel::app {

class SearchResultTile : public tk::Card {
    Q_OBJECT
public:
    // A `mark` given here is set before the accessible name, so that the role
    // (button, or a plain group when marked) holds.
    SearchResultTile(const QString& icon, const QString& title, const QString& subtitle,
                     QWidget* parent = nullptr, const QString& mark = {});

    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }
    QString icon() const { return icon_; }
    // Shows another result in place (a long list hands its tiles on); true
    // when what the tile shows changed.
    bool setResult(const QString& icon, const QString& title, const QString& subtitle);
    // Every tile is this tall.
    static int tileHeight();
    // A short text at the end edge ("مضافة") instead of the chevron; the tile
    // stops taking taps. An empty text clears the mark.
    void setMark(const QString& mark);
    QString mark() const { return mark_; }

private:
    class Content;
    void describe();

    QString icon_;
    QString title_;
    QString subtitle_;
    QString mark_;
    Content* content_;
};

}  // namespace zarvel::app
