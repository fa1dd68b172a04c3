// A themed drop-down: the chosen entry in a filled, outlined box (like a text
// field) with its caption floating on the top edge and an arrow at the end
// edge; the entries open in a popup list. Keyboard and screen readers work as
// for any combo box (Up/Down change the entry, Space or Alt+Down opens the list).
#pragma once

#include <QComboBox>

#include "toolkit/ui/style.h"

namespace tk {

class DropDown : public QComboBox {
    Q_OBJECT
public:
    DropDown(const DropDownStyle& style, const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DropDownStyle style_;
    QString caption_;
};

}  // namespace tk
