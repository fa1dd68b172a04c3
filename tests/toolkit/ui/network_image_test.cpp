/*
 * Drives NetworkImage widgets against an HTTP server on the loopback interface and compares their
 * state, decoded picture and cache use with what was asked for. The fixture registers the answers,
 * starts the server and empties the memory cache, which belongs to the class and so outlives a
 * single widget or test. A test typically sets a size and an address, spins the event loop until
 * the state is no longer loading, then reads the result. Activity's pending count serves as a
 * second witness that a load has ended or was dropped.
 */
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "loopback_server.h"
#include "qt_wait.h"
#include "toolkit/core/activity.h"
#include "toolkit/ui/paint/network_image.h"

namespace {

using zarvel::testing::flushEvents;
using zarvel::testing::LoopbackServer;
using zarvel::testing::Reply;
using zarvel::testing::waitUntil;

// Red, with a blue band along the left and right edges `band` pixels wide.
std::string pngBytes(int width, int height, int band = 0) {
    // RGB32 carries no transparency, so a clear pixel in a later grab comes from the widget's
    // clipping and not from the picture. With a width of 400 and a band of 50, columns 0 to 49 and
    // 350 to 399 turn blue. The band must not exceed the width, or setPixel gets columns outside
    // the image.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < band; ++x) {
            image.setPixel(x, y, qRgb(0, 0, 255));
            image.setPixel(width - 1 - x, y, qRgb(0, 0, 255));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // save() needs a device that is already open for writing. The buffer writes into `bytes`,
    // which is declared first and so outlives it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A loopback HTTP server with two pictures, a missing path and a body that is no
// picture.
class ImageServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string png = pngBytes(40, 20);
        server_.on("GET", "/picture.png", Reply{200, png, "image/png"});
        server_.on("GET", "/other.png", Reply{200, png, "image/png"});
        server_.on("GET", "/garbage.png", Reply{200, "not a picture", "image/png"});
        server_.on("GET", "/wide.png", Reply{200, pngBytes(400, 200, 50), "image/png"});
        server_.on("GET", "/second.png", Reply{200, pngBytes(400, 200), "image/png"});
        server_.start();
        // The cache is shared by the whole process. Without this, pictures from an earlier test
        // would count in memoryCacheBytes(), which one test expects to be exactly 3200.
        tk::NetworkImage::clearMemoryCache();
        limit_ = tk::NetworkImage::memoryCacheLimit();
    }
    // The limit is shared like the cache, so the test that lowers it must not pass its small limit
    // on to the next one.
    void TearDown() override { tk::NetworkImage::setMemoryCacheLimit(limit_); }
    QUrl url(const char* path) const {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1%2").arg(server_.port()).arg(QLatin1String(path)));
    }
    // Counts requests for this one path; loads of the other pictures do not show here.
    int hits() const { return server_.count("GET", "/picture.png"); }
    // A failed load settles too, so a true result says only that the wait ended in time. Callers
    // check afterwards which state was reached.
    static bool settles(tk::NetworkImage& image) {
        return waitUntil([&] { return image.state() != tk::NetworkImage::State::loading; });
    }

    LoopbackServer server_;
    qint64 limit_ = 0;
};

TEST_F(ImageServer, LoadsAPictureAndServesTheNextOneFromMemory) {
    tk::NetworkImage image;
    // The size is set before the address because the picture is decoded for the size the widget
    // has: the 40 x 20 source comes out as 80 x 40.
    image.resize(80, 40);
    QSignalSpy states(&image, &tk::NetworkImage::stateChanged);
    image.setUrl(url("/picture.png"));
    EXPECT_EQ(image.state(), tk::NetworkImage::State::loading);
    EXPECT_GE(tk::Activity::instance().pending(), 1) << "a load counts as work under way";
    ASSERT_TRUE(settles(image));
    EXPECT_EQ(image.state(), tk::NetworkImage::State::loaded);
    EXPECT_EQ(image.image().size(), QSize(80, 40)) << "decoded at the size shown";
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
    // One change to loading and one to loaded.
    EXPECT_EQ(states.count(), 2);

    // A second widget of that size gets the decoded picture at once, without a request.
    tk::NetworkImage again;
    again.resize(80, 40);
    again.setUrl(url("/picture.png"));
    // No wait comes before this check, so the cached picture has to be taken within setUrl()
    // itself.
    EXPECT_EQ(again.state(), tk::NetworkImage::State::loaded);
    EXPECT_EQ(hits(), 1);

    // Painting crops to cover the area and clips to the rounded shape.
    again.resize(100, 100);
    again.setRadius(20);
    const QImage shot = again.grab().toImage();
    EXPECT_EQ(shot.pixel(50, 50), qRgb(255, 0, 0));
    // Fitted instead of cropped, a 2:1 picture would fill just rows 25 to 74 of the 100 x 100
    // square and leave row 98 bare.
    EXPECT_EQ(shot.pixel(50, 98), qRgb(255, 0, 0)) << "cover fills the height too";
    // The corner lies about 28 pixels from the centre of its rounding at (20, 20), beyond the
    // radius of 20.
    EXPECT_LT(shot.pixelColor(0, 0).alpha(), 255) << "corner clipped";
}

TEST_F(ImageServer, FailsOnMissingUndecodableAndUnsupportedAddresses) {
    struct Case {
        const char* name;
        QUrl url;
    };
    // The cases differ in where they fail: the server's answer, the decoding, the connection, and
    // two addresses that are not HTTP at all.
    const Case cases[] = {
        {"404", url("/missing.png")},
        {"not a picture", url("/garbage.png")},
        {"refused", QUrl(QStringLiteral("http://127.0.0.1:1/picture.png"))},
        {"empty", QUrl()},
        {"file", QUrl(QStringLiteral("file:///etc/hostname"))},
    };
    for (const Case& c : cases) {
        // A new widget for each case, so that a failed state cannot be left over from the case
        // before.
        tk::NetworkImage image;
        bool painted = false;
        image.setFailurePainter([&](QPainter&, const QRectF&) { painted = true; });
        image.setUrl(c.url);
        ASSERT_TRUE(settles(image)) << c.name;
        EXPECT_EQ(image.state(), tk::NetworkImage::State::failed) << c.name;
        image.resize(20, 20);
        // The widget is never shown; grab() is what makes it paint and thereby call the failure
        // painter.
        image.grab();
        EXPECT_TRUE(painted) << c.name;
    }
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
}

TEST_F(ImageServer, StateWidgetsFollowTheState) {
    tk::NetworkImage image;
    auto* loading = new QWidget;
    auto* failure = new QWidget;
    image.setLoadingWidget(loading);
    image.setFailureWidget(failure);
    image.resize(50, 50);
    // isVisible() is true only if the parents are visible too, so the image has to be on screen
    // before the state widgets can be checked.
    image.show();
    image.setUrl(url("/other.png"));
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(failure->isVisible());
    EXPECT_EQ(loading->size(), QSize(50, 50));
    ASSERT_TRUE(settles(image));
    EXPECT_FALSE(loading->isVisible());
    EXPECT_FALSE(failure->isVisible());
    // The widget is loaded at this point. The wait works because setUrl() enters the loading state
    // before it returns; otherwise it would end at once on the old state.
    image.setUrl(url("/missing.png"));
    ASSERT_TRUE(settles(image));
    EXPECT_TRUE(failure->isVisible());
}

TEST_F(ImageServer, WidgetDestroyedWhileLoadingIsForgotten) {
    auto* first = new tk::NetworkImage;
    auto* second = new tk::NetworkImage;
    first->setUrl(url("/other.png"));
    second->setUrl(url("/other.png"));
    // The event loop has not run since the two addresses were set, so the load is still under way
    // when its first requester goes.
    delete first;
    // The remaining widget still gets the shared load.
    ASSERT_TRUE(settles(*second));
    EXPECT_EQ(second->state(), tk::NetworkImage::State::loaded);
    delete second;

    // With the picture still in memory the next widget would be served from there, and no load
    // would exist to be dropped.
    tk::NetworkImage::clearMemoryCache();
    auto* gone = new tk::NetworkImage;
    gone->setUrl(url("/other.png"));
    delete gone;
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
    // The load nobody waits for is dropped, and nothing of it comes back.
    flushEvents();
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
}

TEST_F(ImageServer, ANewAddressReplacesTheLoadUnderWay) {
    tk::NetworkImage image;
    image.setUrl(url("/other.png"));
    image.setUrl(url("/missing.png"));
    ASSERT_TRUE(settles(image));
    EXPECT_EQ(image.state(), tk::NetworkImage::State::failed);
    // The first picture, dropped, does not overwrite the newer state.
    flushEvents();
    EXPECT_EQ(image.state(), tk::NetworkImage::State::failed);
    EXPECT_EQ(image.url(), url("/missing.png"));
}

TEST_F(ImageServer, DecodesAtTheSizeShownCroppedToCover) {
    tk::NetworkImage image;
    image.resize(40, 20);
    image.setUrl(url("/wide.png"));
    ASSERT_TRUE(settles(image));
    ASSERT_EQ(image.state(), tk::NetworkImage::State::loaded);
    EXPECT_EQ(image.image().size(), QSize(40, 20)) << "not the 400 x 200 picture";
    // At four bytes per pixel that is 3200 bytes; the full 400 x 200 picture would take 320000.
    EXPECT_EQ(tk::NetworkImage::memoryCacheBytes(), 40 * 20 * 4);

    // Shown square, the picture is decoded again for the new size, cut evenly on
    // both sides: the blue bands at the left and right edges fall outside.
    image.show();
    image.resize(60, 60);
    // The wait is for the new size, since the state was already loaded before the resize and
    // settles() could return at once.
    ASSERT_TRUE(waitUntil([&] { return image.image().size() == QSize(60, 60); }));
    const QImage square = image.image();
    // To cover 60 x 60 the picture is scaled by 0.3 to 120 x 60, with bands 15 pixels wide. An
    // even cut takes 30 columns off each side, bands included; a cut from one side alone would
    // leave blue at an edge.
    for (const QPoint& point : {QPoint(0, 0), QPoint(59, 30), QPoint(30, 59)})
        EXPECT_EQ(square.pixel(point), qRgb(255, 0, 0)) << point.x() << "," << point.y();
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
}

TEST_F(ImageServer, PicturesOutOfViewLeaveTheBoundedCacheAndComeBackWhenPainted) {
    // Room for one 40 x 20 picture.
    tk::NetworkImage::setMemoryCacheLimit(40 * 20 * 4 + 100);
    tk::NetworkImage hidden;
    // Sized but never shown, so this widget counts as out of view when room is needed.
    hidden.resize(40, 20);
    hidden.setUrl(url("/wide.png"));
    ASSERT_TRUE(settles(hidden));

    tk::NetworkImage shown;
    shown.resize(40, 20);
    shown.show();
    shown.setUrl(url("/second.png"));
    ASSERT_TRUE(settles(shown));
    EXPECT_LE(tk::NetworkImage::memoryCacheBytes(), tk::NetworkImage::memoryCacheLimit());
    EXPECT_TRUE(hidden.image().isNull()) << "the least recently used, out of view, goes";
    // Losing the decoded picture is not a change of state: a widget can be loaded while its
    // image() is null.
    EXPECT_EQ(hidden.state(), tk::NetworkImage::State::loaded);

    // Painted again, it comes back; the picture on screen is kept meanwhile,
    // although the cache has room for one of them only.
    hidden.grab();
    ASSERT_TRUE(waitUntil([&] { return !hidden.image().isNull(); }));
    EXPECT_EQ(hidden.image().size(), QSize(40, 20));
    EXPECT_FALSE(shown.image().isNull());
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
}

}  // namespace
