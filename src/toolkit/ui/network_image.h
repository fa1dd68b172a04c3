// A picture loaded from a URL. Loads go through one network manager per thread
// with Qt's disk cache in the user's cache folder, and a memory cache of decoded
// pictures; one request serves every widget that asks for the same URL at once.
// Decoding runs off the user-interface thread. The widget shows its caller's
// loading and failure looks (painters or widgets) until the picture is there,
// then paints it cover-fit, clipped to a rounded rectangle. A widget destroyed
// while its picture loads is simply forgotten by the load. TLS goes through
// Qt's default configuration.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QPainterPath;

namespace tk {

class ActivityToken;

class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };
    Q_ENUM(State)
    using Painter = std::function<void(QPainter& painter, const QRectF& rect)>;

    explicit NetworkImage(QWidget* parent = nullptr);
    ~NetworkImage() override;

    // Starts loading `url` (http or https); an empty or other URL fails at once.
    void setUrl(const QUrl& url);
    QUrl url() const { return url_; }
    State state() const { return state_; }
    QImage image() const { return image_; }

    // Corner radii, clockwise from the top-left corner.
    void setRadius(qreal radius);
    void setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);
    // Looks for the states without a picture. A widget is shown over the whole
    // area in its state and owned by this widget; a painter paints the area.
    void setLoadingPainter(Painter painter);
    void setFailurePainter(Painter painter);
    void setLoadingWidget(QWidget* widget);
    void setFailureWidget(QWidget* widget);

    // The calling thread's shared network manager.
    static QNetworkAccessManager* sharedManager();
    static void clearMemoryCache();

signals:
    void stateChanged(tk::NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ImageLoader;
    void setState(State state);
    void deliver(const QImage& image);
    void updateStateWidgets();
    QPainterPath shape() const;

    QUrl url_;
    State state_ = State::failed;
    QImage image_;
    QPixmap scaled_;
    qreal radii_[4] = {0, 0, 0, 0};
    Painter loadingPainter_;
    Painter failurePainter_;
    QWidget* loadingWidget_ = nullptr;
    QWidget* failureWidget_ = nullptr;
    std::unique_ptr<ActivityToken> activity_;
};

}  // namespace tk
