// What the company offers ("/services"): six fixed service cards and a closing
// call-to-action whose button goes to the main feed, leaving no way back here.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace tk {
class Button;
class PageScaffold;
}  // namespace tk

namespace zarvel::app {

class ServicesScreen : public QWidget {
    Q_OBJECT
public:
    struct Service {
        QString icon;
        QString title;
        QString description;
    };

    explicit ServicesScreen(QWidget* parent = nullptr);

    // The fixed services, in order.
    static QList<Service> services();

    tk::PageScaffold* page() const { return page_; }
    // The list's entries in order: six service cards, then the call-to-action.
    QList<QWidget*> entries() const { return entries_; }
    tk::Button* browseButton() const { return browse_; }

private:
    QWidget* _serviceCard(const Service& service);
    QWidget* _footerCta();

    tk::PageScaffold* page_;
    QList<QWidget*> entries_;
    tk::Button* browse_ = nullptr;
};

}  // namespace zarvel::app
