// A coming-soon page ("/maintenance"): a pulsing emblem, a promise, a countdown
// from 225000 seconds that starts afresh each time the screen opens, four
// feature cards, and ways to reach support (telephone, WhatsApp, e-mail) from
// chips and two floating buttons.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace tk {
class PageScaffold;
class Ticker;
}  // namespace tk

namespace zarvel::app {

class CardText;

class MaintenanceScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kStart{225000};

    explicit MaintenanceScreen(QWidget* parent = nullptr);

    // The digits of `value`, padded on the left with "0" to at least two.
    static QString _formatDigits(long long value);
    // Parses `link` and opens it when the URL launcher can; otherwise nothing.
    static void _launchUrl(const QString& link);

    // The support links, from the settings.
    static QString phoneLink();
    static QString whatsappLink();
    static QString emailLink();

    std::chrono::seconds remaining() const { return remaining_; }
    // The countdown as shown: days, hours, minutes, seconds.
    QStringList figures() const;
    qreal pulseScale() const { return pulse_; }

    QWidget* phoneChip() const { return phoneChip_; }
    QWidget* whatsappChip() const { return whatsappChip_; }
    QWidget* emailChip() const { return emailChip_; }
    QWidget* chatButton() const { return chatButton_; }
    QWidget* mailButton() const { return mailButton_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _tick();
    void _redraw();
    QWidget* _emblem();
    QWidget* _countdown();
    QWidget* _features();
    QWidget* _contacts();
    void _placeFloatingButtons();

    std::chrono::seconds remaining_ = kStart;
    tk::Ticker* ticker_;
    QVariantAnimation* pulseAnimation_;
    qreal pulse_ = 1.0;
    bool started_ = false;
    tk::PageScaffold* page_;
    QWidget* emblem_ = nullptr;
    QList<CardText*> figureTexts_;
    QWidget* phoneChip_ = nullptr;
    QWidget* whatsappChip_ = nullptr;
    QWidget* emailChip_ = nullptr;
    QWidget* chatButton_ = nullptr;
    QWidget* mailButton_ = nullptr;
};

}  // namespace zarvel::app
