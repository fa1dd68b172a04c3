// A thin line, optionally with a label in its middle ("— or —").
#pragma once

#include <QWidget>

#include "toolkit/ui/style.h"

namespace tk {

class Divider : public QWidget {
    Q_OBJECT
public:
    explicit Divider(const DividerStyle& style, const QString& label = {},
                     QWidget* parent = nullptr);

    void setDividerStyle(const DividerStyle& style);
    void setLabel(const QString& label);
    QString label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DividerStyle style_;
    QString label_;
};

}  // namespace tk
