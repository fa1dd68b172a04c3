// The desktop build has no interactive map: every place that would show one
// shows DesktopMapPlaceholder, whose button opens a web map search in the
// user's browser, with the address helpers the map searches need.
#pragma once

#include <QString>
#include <QWidget>

namespace tk {
class Button;
class IconView;
}  // namespace tk

namespace zarvel::app {

// False on the desktop: there is no map widget to show.
inline constexpr bool kMapsSupported = false;

// Encodes `text` as a URI component: ASCII letters, digits and - _ . ! ~ * ' ( )
// stay, everything else becomes the percent-encoded bytes of its UTF-8 form.
QString encodeUriComponent(const QString& text);
// The web map search page for `query`: `base` (scheme and host) + "/maps/search/"
// + "?api=1&query=" + the query encoded as a URI component.
QString mapSearchAddress(const QString& base, const QString& query);
// The same page with `coordinates` put in as they are (digits, "." and ",").
QString mapCoordinatesAddress(const QString& base, const QString& coordinates);

// Hands a map address to the system's URL launcher (the default browser); a
// launch that fails is not reported.
void openMapAddress(const QString& address);

// A surface-coloured area with a large map symbol and a button that opens the
// web map search for `query` in the browser.
class DesktopMapPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit DesktopMapPlaceholder(const QString& query, QWidget* parent = nullptr);

    QString query() const { return query_; }
    // Rounded corners and an outline for the places that frame the map.
    void setFrame(qreal radius, const QColor& outline);
    // A smaller symbol and button for short areas (the previews of the detail
    // pages), which leaves room for what the page lays over the map.
    void setCompact(bool compact);
    tk::Button* openButton() const { return button_; }
    // The address the button opens (from the map_search_base setting).
    QString address() const;

public slots:
    void openInBrowser();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString query_;
    qreal radius_ = 0;
    QColor outline_{Qt::transparent};
    tk::IconView* icon_;
    tk::Button* button_;
};

}  // namespace zarvel::app
