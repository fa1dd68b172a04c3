// The root application: window-wide settings (title, locale, direction, theme) and
// the route map, which decides every screen shown.
#pragma once

#include <QLocale>
#include <QWidget>

namespace tk {
class Router;
}

namespace zarvel::app {

class ZarvelApp : public QWidget {
    Q_OBJECT
public:
    // The title reported to the platform, the locales, the theme change time.
    static inline const QString kTitle = QStringLiteral("Zarvel");
    // The locale of the language in force (Arabic, Egypt by default).
    static QLocale locale();
    static QList<QLocale> supportedLocales() {
        return {QLocale(QLocale::Arabic, QLocale::Egypt),
                QLocale(QLocale::English, QLocale::UnitedStates)};
    }
    static constexpr int kThemeChangeMs = 200;

    // `startLocation` empty: the run's router at "/splash", or at the start path
    // the platform asks for.
    explicit ZarvelApp(const QString& startLocation = {}, QWidget* parent = nullptr);
    ~ZarvelApp() override;

    tk::Router& router() const { return *router_; }

signals:
    // Once, after the first frame painted in a shown window: the time for work
    // that the first screen does not need.
    void firstFrameShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    tk::Router* router_ = nullptr;
    bool firstFrameSeen_ = false;
};

}  // namespace zarvel::app
