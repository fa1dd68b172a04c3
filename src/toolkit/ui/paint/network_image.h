// A picture loaded from a URL. Loads go through one network manager per thread
// with Qt's disk cache in the user's cache folder; one request serves every
// widget that asks for the same URL at once. Pictures are decoded off the
// user-interface thread at the size they are shown (times the device pixel
// ratio), already cropped to cover the area, and kept in one memory cache of
// decoded pictures shared by every widget, bounded in bytes and emptied least
// recently painted first. A picture pushed out of that cache while its widget
// is out of view is dropped by the widget too, and fetched again (from the disk
// cache) when the widget is painted next.
// The widget shows its caller's loading and failure looks (painters or widgets)
// until the picture is there, then paints it clipped to a rounded rectangle. A
// widget destroyed while its picture loads is simply forgotten by the load. TLS
// goes through Qt's default configuration.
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
    // The decoded picture as held now: the size shown times the device pixel
    // ratio, or null while none is held.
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
    // The memory cache of decoded pictures: its limit and what it holds, in bytes.
    static void setMemoryCacheLimit(qint64 bytes);
    static qint64 memoryCacheLimit();
    static qint64 memoryCacheBytes();

signals:
    void stateChanged(tk::NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ImageLoader;
    // The size in device pixels that the picture is decoded at.
    QSize targetSize() const;
    void setState(State state);
    void deliver(const QImage& image, const QString& key);
    void hold(const QImage& image, const QString& key);
    void release();
    void scheduleRefresh();
    void refresh();
    void updateStateWidgets();
    QPainterPath shape() const;

    QUrl url_;
    State state_ = State::failed;
    QImage image_;
    QString heldKey_;          // the memory cache's key for image_
    bool refreshing_ = false;  // a decode at a new size (or after a drop) is under way
    bool refreshScheduled_ = false;
    int loadGeneration_ = 0;  // a queued first request runs only for the latest URL
    qreal radii_[4] = {0, 0, 0, 0};
    Painter loadingPainter_;
    Painter failurePainter_;
    QWidget* loadingWidget_ = nullptr;
    QWidget* failureWidget_ = nullptr;
    std::unique_ptr<ActivityToken> activity_;
};

}  // namespace tk
