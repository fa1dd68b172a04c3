// One news article ("/news/:id"): a collapsing header with the article symbol
// that zooms when over-pulled, then the title, the date and category, and the
// text. The same sample article for every id.
#pragma once

#include <QWidget>

namespace tk {
class CollapsingHeaderPage;
}

namespace zarvel::app {

class NewsDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit NewsDetailScreen(const QString& id, QWidget* parent = nullptr);

    QString id() const { return id_; }
    tk::CollapsingHeaderPage* page() const { return page_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString id_;
    tk::CollapsingHeaderPage* page_;
};

}  // namespace zarvel::app
