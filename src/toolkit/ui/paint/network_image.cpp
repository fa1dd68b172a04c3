/*
 * Loads pictures for widgets in three steps: a download shared per URL, a decode on a worker
 * thread per URL and pixel size, and a memory cache of the results. A widget looks in the cache
 * first and otherwise queues a request; the loader answers through deliver(), which holds the
 * picture or marks the load as failed. Only the decoding runs on the pool, and its result is
 * posted back to the loader's thread, so the job table, cache and holder list need no locks.
 * Resizing or painting at another size, or painting after the cache dropped the picture, schedules
 * a refresh that takes the same path while the state stays loaded.
 */
#include "toolkit/ui/paint/network_image.h"

#include <QBuffer>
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
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <list>

#include "toolkit/core/activity.h"
#include "toolkit/ui/paint/plate.h"

namespace tk {
namespace {

// Checked against the bytes received so far, so it also stops a reply that announces no length.
constexpr qint64 kMaxDownloadBytes = 32 * 1024 * 1024;
constexpr int kMaxTargetSide = 4096;  // larger areas paint a picture of this size scaled up
constexpr qint64 kDefaultMemoryCacheBytes = 48 * 1024 * 1024;
constexpr qint64 kDiskCacheBytes = 200 * 1024 * 1024;
// Qt counts this while no bytes arrive, so a slow download that keeps moving is not cut off.
constexpr int kTransferTimeoutMs = 30000;

QNetworkAccessManager* makeManager(QObject* parent) {
    auto* manager = new QNetworkAccessManager(parent);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // With no writable cache folder the manager simply works without a disk cache.
    if (!base.isEmpty()) {
        auto* cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(QDir(base).filePath(QStringLiteral("images")));
        cache->setMaximumCacheSize(kDiskCacheBytes);
        manager->setCache(cache);
    }
    // Redirects are followed, except from https down to http.
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    return manager;
}

// The size is part of the key, so each size of a picture is an entry of its own: 150 by 75 pixels
// adds "#150x75" to the URL.
QString cacheKey(const QString& url, const QSize& size) {
    return url + QLatin1Char('#') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height());
}

// Whole-number halves: when the spare width is odd, the extra pixel falls on the right, and
// likewise at the bottom.
QRect centred(const QSize& outer, const QSize& inner) {
    return QRect((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2,
                 inner.width(), inner.height());
}

// Decodes `bytes` into exactly `target` pixels: scaled to cover the area and cut
// evenly on both sides. Large pictures are scaled while they are read, so the
// full-size picture is never kept.
QImage decodeCover(const QByteArray& bytes, const QSize& target) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize source = reader.size();
    // Every quarter turn carries this bit, the 270 degree and mirrored ones too. reader.size() is
    // the size before turning, so a scale worked out from it would swap the axes; such pictures
    // are read in full and fitted below.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (source.isValid() && !source.isEmpty() && !turned) {
        // The larger ratio makes both sides reach the target. For 800x400 into 200x200 the ratios
        // are 0.25 and 0.5, so the picture is read at 400x200 and clipped to the 200 columns that
        // start at 100.
        const qreal scale = std::max(qreal(target.width()) / source.width(),
                                     qreal(target.height()) / source.height());
        if (scale < 1) {
            // Rounding up, and never going below the target, keeps the clip rect inside the scaled
            // picture.
            const QSize scaled(std::max(target.width(), qCeil(source.width() * scale)),
                               std::max(target.height(), qCeil(source.height() * scale)));
            reader.setScaledSize(scaled);
            reader.setScaledClipRect(centred(scaled, target));
        }
    }
    QImage image = reader.read();
    // Unreadable bytes give a null image, which deliver() takes as a failure.
    if (image.isNull()) return {};
    // Reached by pictures no larger than the target, by turned ones, and by those whose size the
    // reader could not tell in advance.
    if (image.size() != target) {
        const QImage cover =
            image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        image = cover.copy(centred(cover.size(), target));
    }
    // Both are formats Qt's raster painting draws directly, so the conversion is paid for here on
    // the worker and not at each paint.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// Decoded pictures by key, bounded in bytes, the least recently used going first.
// An entry that `keep` asks to keep is passed over; `dropped` hears of every
// entry that goes.
class DecodedCache {
public:
    // Both callbacks run inside trim(), in the middle of its walk, so they must not change the
    // cache.
    std::function<bool(const QString&)> keep;
    std::function<void(const QString&)> dropped;

    // A miss is a null image. A hit also moves the entry to the front; splice relinks the node
    // without invalidating iterators, so the ones stored in index_ stay good.
    QImage find(const QString& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return {};
        order_.splice(order_.begin(), order_, *it);
        return (*it)->image;
    }

    void insert(const QString& key, const QImage& image) {
        // The same key can be decoded twice, so the old entry goes first; otherwise its bytes
        // would be counted twice and its node would stay in the list without an index.
        remove(key);
        order_.push_front({key, image});
        index_.insert(key, order_.begin());
        bytes_ += image.sizeInBytes();
        trim();
    }

    // Does not call `dropped`: widgets go on showing the pictures they hold, which share their
    // pixels with the cleared entries.
    void clear() {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

    // Takes effect at once. Zero or a negative limit empties the cache except for the entries
    // `keep` protects.
    void setLimit(qint64 bytes) {
        limit_ = std::max<qint64>(0, bytes);
        trim();
    }
    qint64 limit() const { return limit_; }
    qint64 bytes() const { return bytes_; }

private:
    struct Entry {
        QString key;
        QImage image;
    };
    using Order = std::list<Entry>;

    void remove(const QString& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return;
        bytes_ -= (*it)->image.sizeInBytes();
        order_.erase(*it);
        index_.erase(it);
    }

    // Walks from the least recently used end towards the front. Kept entries still count, so
    // bytes_ can stay above the limit when the pictures on screen alone exceed it.
    void trim() {
        auto it = order_.end();
        while (bytes_ > limit_ && it != order_.begin()) {
            --it;
            if (keep && keep(it->key)) continue;
            // Copied because the node is gone by the time `dropped` is told.
            const QString key = it->key;
            bytes_ -= it->image.sizeInBytes();
            index_.remove(key);
            // erase() returns the entry behind the erased one, so the next --it lands on the one
            // in front of it. With A, B, C in order and C kept, C is skipped, B is erased, and the
            // walk goes on at A.
            it = order_.erase(it);
            if (dropped) dropped(key);
        }
    }

    Order order_;
    // Points into order_; every insertion and removal has to change both, along with bytes_.
    QHash<QString, Order::iterator> index_;
    qint64 bytes_ = 0;
    qint64 limit_ = kDefaultMemoryCacheBytes;
};

}  // namespace

// Fetches and decodes pictures for the widgets of the user-interface thread:
// one request per URL however many widgets wait for it, one decode per URL and
// size. The fetched bytes live only until the decodes they feed are done.
class ImageLoader : public QObject {
public:
    static ImageLoader& instance() {
        // The application owns the loader and deletes it; the guarded pointer then turns null, and
        // a later application gets a new loader.
        static QPointer<ImageLoader> loader;
        if (!loader) loader = new ImageLoader(QCoreApplication::instance());
        return *loader;
    }

    QNetworkAccessManager* manager() const { return manager_; }
    DecodedCache& memory() { return memory_; }

    QImage cached(const QString& key) { return memory_.find(key); }
    void clear() { memory_.clear(); }

    void addHolder(const QString& key, NetworkImage* who) { holders_.insert(key, who); }
    void removeHolder(const QString& key, NetworkImage* who) { holders_.remove(key, who); }

    // Joins the job for this URL or starts one. When the bytes are already here `who` goes
    // straight to a decode, and on a cache hit deliver() runs before this returns.
    void request(const QUrl& url, NetworkImage* who) {
        const QString key = url.toString();
        Job& job = jobs_[key];
        if (job.fetched) {
            decodeFor(key, job, who);
            return;
        }
        job.waiters.append(who);
        // A download is already running, and its finish will serve this waiter too.
        if (job.reply) return;
        QNetworkRequest request(url);
        // Takes a copy from the disk cache even when it is stale, and goes to the network only
        // without one.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = manager_->get(request);
        job.reply = reply;
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            // Aborting ends the reply with an error, so finished() reports a failure to every
            // waiter.
            if (received > kMaxDownloadBytes) reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this,
                [this, key, reply] { finished(key, reply); });
    }

    // `who` no longer waits (a new URL, a picture found in memory, or it is going away).
    void forget(const QUrl& url, NetworkImage* who) {
        const auto it = jobs_.find(url.toString());
        if (it == jobs_.end()) return;
        it->waiters.removeAll(who);
        // Widgets destroyed in the meantime have left null pointers; they must not keep the job
        // alive.
        it->waiters.removeAll(nullptr);
        for (auto decode = it->decoding.begin(); decode != it->decoding.end();) {
            decode->removeAll(who);
            decode->removeAll(nullptr);
            decode = decode->isEmpty() ? it->decoding.erase(decode) : std::next(decode);
        }
        // Others still want this URL. Without them the job goes and its download is aborted; a
        // decode already on the pool runs on, and complete() still caches its picture.
        if (!it->waiters.isEmpty() || !it->decoding.isEmpty()) return;
        QNetworkReply* reply = it->reply;
        jobs_.erase(it);
        if (reply) {
            // abort() emits finished, which must not reach finished() for a job that was given up.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }

private:
    using Waiters = QList<QPointer<NetworkImage>>;
    struct Job {
        QPointer<QNetworkReply> reply;
        Waiters waiters;                   // for the bytes
        QHash<QString, Waiters> decoding;  // for a decode, by cache key
        QByteArray bytes;
        // Kept apart from `bytes`, since a successful reply may have an empty body.
        bool fetched = false;
    };

    explicit ImageLoader(QObject* parent) : QObject(parent), manager_(makeManager(this)) {
        // One or two decodes at a time, whatever the number of cores, which also bounds how many
        // pictures are in the making at once.
        pool_.setMaxThreadCount(std::max(1, std::min(2, QThread::idealThreadCount())));
        // A picture on screen stays; one out of view goes, and its widgets let go of it.
        memory_.keep = [this](const QString& key) {
            const auto range = holders_.equal_range(key);
            return std::any_of(range.first, range.second, [](NetworkImage* who) {
                return who->isVisible() && !who->visibleRegion().isEmpty();
            });
        };
        memory_.dropped = [this](const QString& key) {
            // A copy, because release() takes each widget out of holders_ during the loop.
            const QList<NetworkImage*> holders = holders_.values(key);
            for (NetworkImage* who : holders) who->release();
        };
    }
    ~ImageLoader() override {
        // Decodes post their results to this object: wait for them before it goes.
        pool_.waitForDone();
    }

    void finished(const QString& url, QNetworkReply* reply) {
        reply->deleteLater();
        const auto it = jobs_.find(url);
        // The job may be gone, or belong to a newer reply for the same URL.
        if (it == jobs_.end() || it->reply != reply) return;
        it->reply = nullptr;
        // deliver() emits stateChanged, and a slot may delete widgets or give them new URLs. So
        // the loops walk a copy, and each entry is checked for being alive and still wanting this
        // URL.
        const Waiters waiters = it->waiters;
        it->waiters.clear();
        if (reply->error() != QNetworkReply::NoError) {
            // Erased before the widgets hear of it, so that nothing they start in response meets
            // the failed job.
            jobs_.erase(it);
            for (const QPointer<NetworkImage>& who : waiters)
                if (who && who->url_.toString() == url) who->deliver(QImage(), QString());
            return;
        }
        it->fetched = true;
        it->bytes = reply->readAll();
        // Each widget is decoded for at the size it has now that the bytes are here.
        for (const QPointer<NetworkImage>& who : waiters)
            if (who && who->url_.toString() == url) decodeFor(url, *it, who);
        finishIfIdle(url);
    }

    // Answers from memory when it can; otherwise `who` joins the decode for its size, and the
    // first to ask for that size starts it.
    void decodeFor(const QString& url, Job& job, NetworkImage* who) {
        const QSize size = who->targetSize();
        const QString key = cacheKey(url, size);
        if (const QImage hit = memory_.find(key); !hit.isNull()) {
            who->deliver(hit, key);
            return;
        }
        Waiters& waiters = job.decoding[key];
        waiters.append(who);
        if (waiters.size() > 1) return;
        // The worker gets its own reference to the bytes, so the job may be erased while it
        // decodes. Widgets are not touched there; the size was read beforehand.
        pool_.start([this, url, key, size, bytes = job.bytes] {
            const QImage image = decodeCover(bytes, size);
            QMetaObject::invokeMethod(
                this, [this, url, key, image] { complete(url, key, image); }, Qt::QueuedConnection);
        });
    }

    void complete(const QString& url, const QString& key, const QImage& image) {
        // Cached before the job is looked up, so a decode nobody waits for any more still serves a
        // later request. It also comes before deliver(), whose hold() registers the widgets under
        // this key.
        if (!image.isNull()) memory_.insert(key, image);
        const auto it = jobs_.find(url);
        if (it == jobs_.end()) return;
        const Waiters waiters = it->decoding.take(key);
        for (const QPointer<NetworkImage>& who : waiters)
            if (who && who->url_.toString() == url) who->deliver(image, key);
        finishIfIdle(url);
    }

    // The bytes go once nothing waits for them.
    void finishIfIdle(const QString& url) {
        // Looked up afresh, since the deliveries before this call may have changed the table.
        const auto it = jobs_.find(url);
        if (it != jobs_.end() && !it->reply && it->waiters.isEmpty() && it->decoding.isEmpty())
            jobs_.erase(it);
    }

    QNetworkAccessManager* manager_;
    DecodedCache memory_;
    // Raw pointers, kept valid by pairing: hold() adds the widget, and release(), which the
    // destructor also calls, removes it. Several widgets can hold one key.
    QMultiHash<QString, NetworkImage*> holders_;
    QHash<QString, Job> jobs_;
    QThreadPool pool_;
};

QNetworkAccessManager* NetworkImage::sharedManager() {
    QCoreApplication* app = QCoreApplication::instance();
    // A network manager may be used only in the thread it belongs to, hence one for each.
    if (app && QThread::currentThread() == app->thread()) return ImageLoader::instance().manager();
    // Other threads keep their own, deleted when the thread ends.
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData()) managers.setLocalData(makeManager(nullptr));
    return managers.localData();
}

void NetworkImage::clearMemoryCache() {
    ImageLoader::instance().clear();
}

void NetworkImage::setMemoryCacheLimit(qint64 bytes) {
    ImageLoader::instance().memory().setLimit(bytes);
}

qint64 NetworkImage::memoryCacheLimit() {
    return ImageLoader::instance().memory().limit();
}

qint64 NetworkImage::memoryCacheBytes() {
    return ImageLoader::instance().memory().bytes();
}

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent) {
    // Leaves the area outside the rounded corners see-through.
    setAttribute(Qt::WA_TranslucentBackground);
}

NetworkImage::~NetworkImage() {
    // Refreshing counts as well: the state is loaded then, but the loader still lists this widget.
    if (state_ == State::loading || refreshing_) ImageLoader::instance().forget(url_, this);
    release();
}

QSize NetworkImage::targetSize() const {
    // 100x50 at a ratio of 1.5 gives 150x75. An empty widget still asks for one pixel, since a
    // decode needs a real size.
    QSize target = (QSizeF(size()) * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
    if (std::max(target.width(), target.height()) > kMaxTargetSide)
        target.scale(kMaxTargetSide, kMaxTargetSide, Qt::KeepAspectRatio);
    // Scaling down can round the short side to zero: 8000x1 becomes 4096x0, and then 4096x1.
    return target.expandedTo(QSize(1, 1));
}

void NetworkImage::setUrl(const QUrl& url) {
    // Setting the same URL again does nothing, except after a failure, where it tries once more.
    if (url == url_ && state_ != State::failed) return;
    ++loadGeneration_;
    ImageLoader& loader = ImageLoader::instance();
    // Jobs are found by url_, so this has to come before the new URL is assigned.
    if (state_ == State::loading || refreshing_) loader.forget(url_, this);
    refreshing_ = false;
    release();
    url_ = url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        setState(State::failed);
        return;
    }
    const QString key = cacheKey(url.toString(), targetSize());
    const QImage hit = loader.cached(key);
    // A hit at the present size is shown at once, without passing through the loading state.
    if (!hit.isNull()) {
        hold(hit, key);
        setState(State::loaded);
        return;
    }
    setState(State::loading);
    // Asked once the widget is laid out, which usually follows in the same pass
    // of the event loop: the memory cache may have the picture at that size.
    const int generation = ++loadGeneration_;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // Another setUrl() has come since, or resizeEvent() has already found the picture.
            if (generation != loadGeneration_ || state_ != State::loading) return;
            const QString key = cacheKey(url_.toString(), targetSize());
            const QImage hit = ImageLoader::instance().cached(key);
            if (hit.isNull()) {
                ImageLoader::instance().request(url_, this);
                return;
            }
            hold(hit, key);
            setState(State::loaded);
        },
        Qt::QueuedConnection);
}

// The loader's answer to a first load or a refresh; a null image means the download or the decode
// failed.
void NetworkImage::deliver(const QImage& image, const QString& key) {
    const bool wasRefreshing = refreshing_;
    refreshing_ = false;
    if (image.isNull()) {
        // A new size that failed keeps the picture held; with none, the load failed.
        if (wasRefreshing && !image_.isNull()) {
            // The state stays loaded, so setState() is not called and the token refresh() took has
            // to be let go here.
            activity_.reset();
            return;
        }
        release();
        setState(State::failed);
        return;
    }
    hold(image, key);
    setState(State::loaded);
    // The widget changed size while the picture was decoded.
    if (image.size() != targetSize()) scheduleRefresh();
}

// Arguments must not refer to image_ or heldKey_ themselves: release() clears both before they are
// read.
void NetworkImage::hold(const QImage& image, const QString& key) {
    release();
    image_ = image;
    heldKey_ = key;
    ImageLoader::instance().addHolder(key, this);
}

// Also called when the cache drops the picture. The state is left at loaded, and a null image in
// that state is what makes paintEvent() fetch it again.
void NetworkImage::release() {
    if (heldKey_.isEmpty()) return;
    ImageLoader::instance().removeHolder(heldKey_, this);
    heldKey_.clear();
    image_ = QImage();
}

void NetworkImage::scheduleRefresh() {
    // Several resizes or paints in one pass of the event loop end in one refresh, and none is
    // queued while one is under way, since deliver() checks the size again.
    if (refreshScheduled_ || refreshing_) return;
    refreshScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshScheduled_ = false;
        refresh();
    });
}

// Fetches the picture again at the size shown now: from memory when it is there,
// else from the network manager (the disk cache first).
void NetworkImage::refresh() {
    if (state_ != State::loaded || refreshing_) return;
    const QSize target = targetSize();
    if (!image_.isNull() && image_.size() == target) return;
    ImageLoader& loader = ImageLoader::instance();
    const QString key = cacheKey(url_.toString(), target);
    const QImage hit = loader.cached(key);
    if (!hit.isNull()) {
        hold(hit, key);
        // The state does not change, so stateChanged is not emitted; only a repaint is needed.
        update();
        return;
    }
    // Set before the request, which may deliver at once from memory; set afterwards, it would stay
    // true and block every later refresh.
    refreshing_ = true;
    if (!activity_) activity_ = std::make_unique<ActivityToken>();
    loader.request(url_, this);
}

void NetworkImage::setState(State state) {
    if (state == State::loading) {
        if (!activity_) activity_ = std::make_unique<ActivityToken>();
    } else {
        activity_.reset();
    }
    // Loading is announced even when it was the state before, so a new URL set during a load is
    // noticed. The signal comes last, when state_ and the state widgets already agree.
    const bool changed = state_ != state;
    state_ = state;
    updateStateWidgets();
    update();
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
    // The former widget is deleted, and null just removes it. Changing the parent hides the new
    // one, so updateStateWidgets() decides whether it shows.
    delete loadingWidget_;
    loadingWidget_ = widget;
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
    updateStateWidgets();
    // A loaded but hidden widget does nothing here; paintEvent() notices the wrong size once it is
    // shown.
    if (state_ == State::loaded && isVisible()) {
        scheduleRefresh();
        return;
    }
    if (state_ != State::loading) return;
    // Laid out while the picture loads: the memory cache may have it at this size.
    const QString key = cacheKey(url_.toString(), targetSize());
    const QImage hit = ImageLoader::instance().cached(key);
    // No new request is needed: the loader reads the size when the bytes arrive, and deliver()
    // compares it again after the decode.
    if (hit.isNull()) return;
    // Stops waiting, so the job does not deliver a second time, and ends if nobody else wants it.
    ImageLoader::instance().forget(url_, this);
    hold(hit, key);
    setState(State::loaded);
}

QPainterPath NetworkImage::shape() const {
    // Each radius is limited to half the shorter side: 40 in an area of 100x60 becomes 30.
    return plate::cornersPath(rect(), radii_[0], radii_[1], radii_[2], radii_[3]);
}

void NetworkImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape());
    const QRectF area = rect();
    if (state_ != State::loaded) {
        const Painter& look = state_ == State::loading ? loadingPainter_ : failurePainter_;
        if (look) look(painter, area);
        return;
    }
    if (image_.isNull()) {
        // Dropped while out of view: fetched again now that it is painted.
        scheduleRefresh();
        if (loadingPainter_) loadingPainter_(painter, area);
        return;
    }
    // The result is not needed; the lookup moves the entry to the front.
    ImageLoader::instance().cached(heldKey_);  // painted: the most recently used
    if (image_.size() == targetSize()) {
        painter.drawImage(area, image_);
        return;
    }
    // Decoded for another size: cover-fit it until the picture for this size comes.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The largest part of the picture with the area's proportions: for an area of 200x100 and a
    // picture of 100x100 it is 100x50, taken from 25 rows down.
    const QSizeF source = area.size().scaled(QSizeF(image_.size()), Qt::KeepAspectRatio);
    painter.drawImage(area, image_,
                      QRectF(QPointF((image_.width() - source.width()) / 2,
                                     (image_.height() - source.height()) / 2),
                             source));
    scheduleRefresh();
}

}  // namespace tk
