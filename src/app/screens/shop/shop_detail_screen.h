// A shop's page ("/shop/:id"): a collapsing header titled with the shop's
// number, the monthly price and availability, the description, four features,
// the owner, and a fixed bar with a call button and a book-a-visit button. All
// of it is sample content, the same for every shop; only the title and the
// booking target follow the id.
#pragma once

#include <QWidget>

namespace tk {
class Button;
class CollapsingHeaderPage;
}  // namespace tk

namespace zarvel::app {

class ShopDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit ShopDetailScreen(const QString& id, QWidget* parent = nullptr);

    QString id() const { return id_; }
    // "متجر #" and the id.
    QString title() const;
    tk::CollapsingHeaderPage* page() const { return page_; }
    tk::Button* callButton() const { return call_; }
    tk::Button* bookButton() const { return book_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* _priceRow();
    QWidget* _section(const QString& title, QWidget* content);
    QWidget* _features();
    QWidget* _owner();
    QWidget* _bottomBar();

    QString id_;
    tk::CollapsingHeaderPage* page_;
    tk::Button* call_ = nullptr;
    tk::Button* book_ = nullptr;
};

}  // namespace zarvel::app
