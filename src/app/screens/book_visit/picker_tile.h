// A tile of the booking form that opens a picker: a symbol and a caption over
// the chosen value, on the glass look.
#pragma once

#include <QString>

#include "toolkit/ui/controls/pressable.h"

namespace zarvel::app {

// A half-width glass tile of the form: icon, small label and the chosen value.
class PickerTile : public tk::Pressable {
    Q_OBJECT
public:
    PickerTile(const QString& iconName, const QString& label, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const { return value_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName_;
    QString label_;
    QString value_;
};

}  // namespace zarvel::app
