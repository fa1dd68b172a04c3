// Common questions ("/faq"): one card per question; tapping a card opens its
// answer and closes any other, tapping the open one closes it.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <optional>

namespace tk {
class Card;
class IconView;
class PageScaffold;
}  // namespace tk

namespace zarvel::app {

class FaqScreen : public QWidget {
    Q_OBJECT
public:
    using Question = QPair<QString, QString>;  // question, answer

    explicit FaqScreen(QWidget* parent = nullptr);

    // The fixed questions and answers, in order.
    static QList<Question> questions();

    // The open question's index; none at first.
    std::optional<int> openIndex() const { return open_; }
    QList<tk::Card*> cards() const { return cards_; }
    // Whether card `index` shows its answer now.
    bool isAnswerShown(int index) const;
    // What a tap on card `index` does.
    void toggle(int index);

private:
    void _refresh();

    QList<Question> questions_;
    std::optional<int> open_;
    tk::PageScaffold* page_;
    QList<tk::Card*> cards_;
    QList<QWidget*> answers_;
    QList<tk::IconView*> arrows_;
};

}  // namespace zarvel::app
