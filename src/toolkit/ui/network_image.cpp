/*
 * Loads pictures for widgets through a single loader object that lives on the application's
 * thread. A widget given a URL first tries the memory cache; otherwise it joins the job kept under
 * that URL's string, whose bytes are downloaded, decoded on a small thread pool and posted back to
 * the loader, which caches the picture and delivers it to the widgets still wanting it. The job
 * table and the memory cache have no lock, so they must be touched from the loader's thread alone;
 * a decode works on its own copy of the bytes. A widget is registered as a waiter only in its
 * loading state, and must be taken off the list under its old URL before it takes another.
 */
#include "toolkit/ui/network_image.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>

#include <algorithm>

#include "toolkit/core/activity.h"

namespace tk {
namespace {

// Checked against the bytes received so far, so it also stops servers that announce no length.
constexpr qint64 kMaxDownloadBytes = 32 * 1024 * 1024;
constexpr int kMaxSide = 4096;  // larger pictures are decoded scaled down
// Counted in kilobytes because QCache costs are given per entry in that unit by complete().
constexpr int kMemoryCacheKilobytes = 96 * 1024;
constexpr qint64 kDiskCacheBytes = 200 * 1024 * 1024;
constexpr int kTransferTimeoutMs = 30000;

// With a null parent the caller owns the manager. The disk cache belongs to the manager; when the
// platform names no cache folder, the manager works without one.
QNetworkAccessManager* makeManager(QObject* parent) {
    auto* manager = new QNetworkAccessManager(parent);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!base.isEmpty()) {
        auto* cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(QDir(base).filePath(QStringLiteral("images")));
        cache->setMaximumCacheSize(kDiskCacheBytes);
        manager->setCache(cache);
    }
    // Redirects are followed, but not from https down to http.
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return manager;
}

// Runs on a pool thread, so it uses QImage and not QPixmap. Returns a null image for bytes that
// cannot be read as a picture, which later becomes the failed state.
QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size is taken from the header, so a huge picture is never expanded in full first. For
    // example, 8192 x 2048 is decoded as 4096 x 1024.
    if (size.isValid() && std::max(size.width(), size.height()) > kMaxSide) {
        reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    // These are the formats QPainter draws fastest; converting here keeps that work off the
    // user-interface thread.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}  // namespace

// Fetches and decodes pictures for the widgets of the user-interface thread,
// one request per URL however many widgets wait for it.
class ImageLoader : public QObject {
public:
    // The application object owns the loader and deletes it. The QPointer then turns null, so a
    // later application object gets a new loader instead of a dangling pointer.
    static ImageLoader& instance() {
        static QPointer<ImageLoader> loader;
        if (!loader) loader = new ImageLoader(QCoreApplication::instance());
        return *loader;
    }

    QNetworkAccessManager* manager() const { return manager_; }

    // The cache keeps ownership: the pointer holds only until the next insert or clear, so copy
    // the image at once.
    const QImage* cached(const QUrl& url) const { return memory_.object(url.toString()); }
    void clear() { memory_.clear(); }

    void request(const QUrl& url, NetworkImage* who) {
        const QString key = url.toString();
        Job& job = jobs_[key];
        // Joining the list comes before the check for a running reply, because a later widget does
        // nothing more than wait for that reply.
        job.waiters.append(who);
        if (job.reply) return;
        QNetworkRequest request(url);
        // A copy on disk is used even if it may be stale; the network is asked when there is none.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = manager_->get(request);
        job.reply = reply;
        // Aborting makes the reply finish with an error, so an oversized download ends in
        // finished() like any other failure.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxDownloadBytes) reply->abort();
        });
        // The loader is the receiver here, which lets forget() cut this connection with a single
        // disconnect.
        connect(reply, &QNetworkReply::finished, this,
                [this, key, reply] { finished(key, reply); });
    }

    // `who` no longer waits (a new URL, or it is going away).
    void forget(const QUrl& url, NetworkImage* who) {
        const auto it = jobs_.find(url.toString());
        if (it == jobs_.end()) return;
        it->waiters.removeAll(who);
        // Entries of widgets already destroyed have become null; left in, they would keep the
        // download alive for nobody.
        it->waiters.removeAll(nullptr);
        // A job being decoded stays even without waiters: its picture is nearly ready and
        // complete() still puts it in the memory cache.
        if (!it->waiters.isEmpty() || it->decoding) return;
        QNetworkReply* reply = it->reply;
        jobs_.erase(it);
        if (reply) {
            // abort() emits finished at once, so the connection goes first. As finished() then no
            // longer runs, the reply has to be deleted here.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }

private:
    struct Job {
        QPointer<QNetworkReply> reply;
        QList<QPointer<NetworkImage>> waiters;
        bool decoding = false;
    };

    explicit ImageLoader(QObject* parent)
        : QObject(parent), manager_(makeManager(this)), memory_(kMemoryCacheKilobytes) {
        // One or two threads: 8 cores give 2, a single core gives 1. This limits how many large
        // pictures are in memory for decoding together.
        pool_.setMaxThreadCount(std::max(1, std::min(2, QThread::idealThreadCount())));
    }
    ~ImageLoader() override {
        // Decodes post their results to this object: wait for them before it goes.
        pool_.waitForDone();
    }

    void finished(const QString& key, QNetworkReply* reply) {
        // Deletion waits for the event loop, so the reply can still be read below, and every way
        // out of this method is covered.
        reply->deleteLater();
        const auto it = jobs_.find(key);
        // Only the reply the job currently holds may move it on.
        if (it == jobs_.end() || it->reply != reply) return;
        it->reply = nullptr;
        if (reply->error() != QNetworkReply::NoError) {
            complete(key, QImage());
            return;
        }
        // Set before the decode starts, so that forget() leaves the job for complete() to find.
        it->decoding = true;
        const QByteArray bytes = reply->readAll();
        pool_.start([this, key, bytes] {
            const QImage image = decode(bytes);
            QMetaObject::invokeMethod(
                this, [this, key, image] { complete(key, image); }, Qt::QueuedConnection);
        });
    }

    void complete(const QString& key, const QImage& image) {
        const auto it = jobs_.find(key);
        if (it == jobs_.end()) return;
        // The job is removed before anyone is told: deliver() emits a signal whose handlers may
        // set a new URL, and that changes the job table and would invalidate the iterator.
        const QList<QPointer<NetworkImage>> waiters = it->waiters;
        jobs_.erase(it);
        if (!image.isNull()) {
            // The cost is the decoded size: 1000 x 500 pixels at 4 bytes is 1953 kilobytes. It is
            // at least 1, and capped because QCache discards an entry costing more than the whole
            // cache.
            const int kilobytes = static_cast<int>(std::max<qint64>(1, image.sizeInBytes() / 1024));
            memory_.insert(key, new QImage(image), std::min(kilobytes, kMemoryCacheKilobytes));
        }
        for (const QPointer<NetworkImage>& waiter : waiters) {
            // A handler run earlier in this loop may have destroyed this waiter or given it
            // another URL.
            if (waiter && waiter->url_.toString() == key) waiter->deliver(image);
        }
    }

    QNetworkAccessManager* manager_;
    QCache<QString, QImage> memory_;
    QHash<QString, Job> jobs_;
    QThreadPool pool_;
};

QNetworkAccessManager* NetworkImage::sharedManager() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) return ImageLoader::instance().manager();
    // Other threads keep their own, deleted when the thread ends.
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData()) managers.setLocalData(makeManager(nullptr));
    return managers.localData();
}

void NetworkImage::clearMemoryCache() {
    ImageLoader::instance().clear();
}

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

NetworkImage::~NetworkImage() {
    if (state_ == State::loading) ImageLoader::instance().forget(url_, this);
}

void NetworkImage::setUrl(const QUrl& url) {
    // Setting the same URL again does nothing unless it failed, in which case it is a retry.
    if (url == url_ && state_ != State::failed) return;
    // Needs the old URL, under which the job is stored, so it comes before the assignment.
    if (state_ == State::loading) ImageLoader::instance().forget(url_, this);
    url_ = url;
    image_ = QImage();
    scaled_ = QPixmap();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        setState(State::failed);
        return;
    }
    ImageLoader& loader = ImageLoader::instance();
    if (const QImage* hit = loader.cached(url)) {
        image_ = *hit;
        setState(State::loaded);
        return;
    }
    setState(State::loading);
    loader.request(url, this);
}

// A null image is how the loader reports a failed download or decode.
void NetworkImage::deliver(const QImage& image) {
    image_ = image;
    scaled_ = QPixmap();
    setState(image.isNull() ? State::failed : State::loaded);
}

void NetworkImage::setState(State state) {
    if (state == State::loading) {
        // The token is held exactly while loading; going from one load straight to another keeps
        // the same one.
        if (!activity_) activity_ = std::make_unique<ActivityToken>();
    } else {
        activity_.reset();
    }
    const bool changed = state_ != state;
    state_ = state;
    updateStateWidgets();
    update();
    // Emitted last, when the state and its widgets are settled. Loading is announced even after
    // loading, since it then stands for a new URL.
    if (changed || state == State::loading) emit stateChanged(state);
}

void NetworkImage::setRadius(qreal radius) {
    setCornerRadii(radius, radius, radius, radius);
}

void NetworkImage::setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight,
                                  qreal bottomLeft) {
    radii_[0] = topLeft;
    radii_[1] = topRight;
    radii_[2] = bottomRight;
    radii_[3] = bottomLeft;
    update();
}

void NetworkImage::setLoadingPainter(Painter painter) {
    loadingPainter_ = std::move(painter);
    update();
}

void NetworkImage::setFailurePainter(Painter painter) {
    failurePainter_ = std::move(painter);
    update();
}

void NetworkImage::setLoadingWidget(QWidget* widget) {
    delete loadingWidget_;
    loadingWidget_ = widget;
    // Reparenting hides a widget; the update below shows it again if its state is the current one.
    if (widget) widget->setParent(this);
    updateStateWidgets();
}

void NetworkImage::setFailureWidget(QWidget* widget) {
    delete failureWidget_;
    failureWidget_ = widget;
    if (widget) widget->setParent(this);
    updateStateWidgets();
}

void NetworkImage::updateStateWidgets() {
    if (loadingWidget_) {
        loadingWidget_->setGeometry(rect());
        loadingWidget_->setVisible(state_ == State::loading);
    }
    if (failureWidget_) {
        failureWidget_->setGeometry(rect());
        failureWidget_->setVisible(state_ == State::failed);
    }
}

void NetworkImage::resizeEvent(QResizeEvent*) {
    scaled_ = QPixmap();
    updateStateWidgets();
}

QPainterPath NetworkImage::shape() const {
    const QRectF r = rect();
    QPainterPath path;
    // No radius exceeds half the shorter side, so neighbouring corners cannot overlap: in 100 x
    // 40, a radius of 30 becomes 20.
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal tl = std::min(radii_[0], limit);
    const qreal tr = std::min(radii_[1], limit);
    const qreal br = std::min(radii_[2], limit);
    const qreal bl = std::min(radii_[3], limit);
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Angles count counter-clockwise from three o'clock, so each corner starts where its edge ends
    // and sweeps 90 degrees back, clockwise on screen.
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void NetworkImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(shape());
    const QRectF area = rect();
    if (state_ != State::loaded) {
        const Painter& look = state_ == State::loading ? loadingPainter_ : failurePainter_;
        if (look) look(painter, area);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const QSize target = (size() * dpr);
    // Compared in device pixels, so moving to a screen with another pixel ratio rebuilds the
    // pixmap even without a resize.
    if (scaled_.isNull() || scaled_.size() != target) {
        // Cover: fill the whole area, cut what overflows evenly on both sides.
        const QImage cover =
            image_.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // For example, a 400 x 200 picture for a 100 x 100 target is scaled to 200 x 100 and cut
        // from x = 50.
        const QRect crop((cover.width() - target.width()) / 2,
                         (cover.height() - target.height()) / 2, target.width(), target.height());
        scaled_ = QPixmap::fromImage(cover.copy(crop));
        scaled_.setDevicePixelRatio(dpr);
    }
    painter.drawPixmap(QPointF(0, 0), scaled_);
}

}  // namespace tk
