// Station news ("/news"): six numbered sample cards; a card opens its article
// ("/news/n") on top.
#pragma once

#include <QList>
#include <QWidget>

namespace tk {
class Card;
class PageScaffold;
}  // namespace tk

namespace zarvel::app {

class NewsListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kItemCount = 6;

    explicit NewsListScreen(QWidget* parent = nullptr);

    QList<tk::Card*> cards() const { return cards_; }

private:
    tk::Card* _newsCard(int number);

    tk::PageScaffold* page_;
    QList<tk::Card*> cards_;
};

}  // namespace zarvel::app
