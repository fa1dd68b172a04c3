// A modal picker for a time of day, in the caller's locale and colours: any
// hour and minute, a day-half switch where the locale writes 12-hour times.
// Escape or the cancel button dismisses; the confirm button (or Enter) confirms.
#pragma once

#include <QDialog>
#include <QLocale>
#include <QTime>

#include <optional>

#include "toolkit/ui/style.h"

class QAbstractButton;
class QLabel;

namespace tk {

class Button;

struct TimePickerOptions {
    QTime initial{10, 0};
    QLocale locale;
    QString title;
    QString confirmText{QStringLiteral("OK")};
    QString cancelText{QStringLiteral("Cancel")};
    QString hourText{QStringLiteral("Hour")};
    QString minuteText{QStringLiteral("Minute")};
};

class TimePickerDialog : public QDialog {
    Q_OBJECT
public:
    TimePickerDialog(const PickerStyle& style, const TimePickerOptions& options,
                     QWidget* parent = nullptr);

    QTime selectedTime() const { return time_; }
    void setTime(const QTime& time);
    bool uses24Hours() const { return use24_; }
    QAbstractButton* confirmButton() const;
    QAbstractButton* cancelButton() const;

    // The locale's short time of day with Western digits ("10:00 ص", "9:05 PM", "21:05").
    static QString format(const QTime& time, const QLocale& locale);
    static std::optional<QTime> pick(QWidget* parent, const PickerStyle& style,
                                     const TimePickerOptions& options);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    class UnitBox;
    PickerStyle style_;
    TimePickerOptions options_;
    QTime time_;
    bool use24_;
    QLabel* headline_;
    UnitBox* hour_;
    UnitBox* minute_;
    QAbstractButton* am_ = nullptr;
    QAbstractButton* pm_ = nullptr;
    Button* confirm_;
    Button* cancel_;
};

}  // namespace tk
