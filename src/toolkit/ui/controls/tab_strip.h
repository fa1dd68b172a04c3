// Equal, non-scrolling tabs with a line under the current one that slides to a
// newly chosen tab. Tabs run from the start edge. Arrow keys move the choice.
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

class QAbstractButton;

namespace tk {

class Transition;

class TabStrip : public QWidget {
    Q_OBJECT
public:
    TabStrip(const TabStripStyle& style, const QStringList& labels, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(tabs_.size()); }
    int currentIndex() const { return current_; }
    QString label(int index) const;
    // The tab buttons, for accessibility and tests.
    QAbstractButton* tab(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {count() * 40, style_.height}; }

public slots:
    // Chooses a tab; emits currentChanged when the choice changes.
    void setCurrentIndex(int index);

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect tabRect(int index) const;

    TabStripStyle style_;
    QList<QAbstractButton*> tabs_;
    int current_ = 0;
    int from_ = 0;
    Transition* slide_;
};

}  // namespace tk
