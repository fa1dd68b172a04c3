#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "toolkit/core/activity.h"
#include "toolkit/ui/network_image.h"

namespace {

std::string pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A loopback HTTP server with a picture, a missing path, a body that is no
// picture, and a slow picture.
class ImageServer : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string png = pngBytes(40, 20);
        server_.Get("/picture.png", [this, png](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content(png, "image/png");
        });
        server_.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not a picture", "image/png");
        });
        server_.Get("/slow.png", [png](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            res.set_content(png, "image/png");
        });
        // One request per connection, so stopping does not wait for idle keep-alives.
        server_.set_keep_alive_max_count(1);
        server_.set_read_timeout(1, 0);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        tk::NetworkImage::clearMemoryCache();
    }
    void TearDown() override {
        server_.stop();
        thread_.join();
    }
    QUrl url(const char* path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(path)));
    }
    static bool settles(tk::NetworkImage& image) {
        return QTest::qWaitFor([&] { return image.state() != tk::NetworkImage::State::loading; },
                               10000);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
};

TEST_F(ImageServer, LoadsAPictureAndServesTheNextOneFromMemory) {
    tk::NetworkImage image;
    QSignalSpy states(&image, &tk::NetworkImage::stateChanged);
    image.setUrl(url("/picture.png"));
    EXPECT_EQ(image.state(), tk::NetworkImage::State::loading);
    EXPECT_GE(tk::Activity::instance().pending(), 1) << "a load counts as work under way";
    ASSERT_TRUE(settles(image));
    EXPECT_EQ(image.state(), tk::NetworkImage::State::loaded);
    EXPECT_EQ(image.image().size(), QSize(40, 20));
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
    EXPECT_EQ(states.count(), 2);

    // A second widget gets the decoded picture at once, without a request.
    tk::NetworkImage again;
    again.setUrl(url("/picture.png"));
    EXPECT_EQ(again.state(), tk::NetworkImage::State::loaded);
    EXPECT_EQ(hits_.load(), 1);

    // Painting crops to cover the area and clips to the rounded shape.
    again.resize(100, 100);
    again.setRadius(20);
    const QImage shot = again.grab().toImage();
    EXPECT_EQ(shot.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(50, 98), qRgb(255, 0, 0)) << "cover fills the height too";
    EXPECT_LT(shot.pixelColor(0, 0).alpha(), 255) << "corner clipped";
}

TEST_F(ImageServer, FailsOnMissingUndecodableAndUnsupportedAddresses) {
    struct Case {
        const char* name;
        QUrl url;
    };
    const Case cases[] = {
        {"404", url("/missing.png")},
        {"not a picture", url("/garbage.png")},
        {"refused", QUrl(QStringLiteral("http://127.0.0.1:1/picture.png"))},
        {"empty", QUrl()},
        {"file", QUrl(QStringLiteral("file:///etc/hostname"))},
    };
    for (const Case& c : cases) {
        tk::NetworkImage image;
        bool painted = false;
        image.setFailurePainter([&](QPainter&, const QRectF&) { painted = true; });
        image.setUrl(c.url);
        ASSERT_TRUE(settles(image)) << c.name;
        EXPECT_EQ(image.state(), tk::NetworkImage::State::failed) << c.name;
        image.resize(20, 20);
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
    image.show();
    image.setUrl(url("/slow.png"));
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(failure->isVisible());
    EXPECT_EQ(loading->size(), QSize(50, 50));
    ASSERT_TRUE(settles(image));
    EXPECT_FALSE(loading->isVisible());
    EXPECT_FALSE(failure->isVisible());
    image.setUrl(url("/missing.png"));
    ASSERT_TRUE(settles(image));
    EXPECT_TRUE(failure->isVisible());
}

TEST_F(ImageServer, WidgetDestroyedWhileLoadingIsForgotten) {
    auto* first = new tk::NetworkImage;
    auto* second = new tk::NetworkImage;
    first->setUrl(url("/slow.png"));
    second->setUrl(url("/slow.png"));
    delete first;
    // The remaining widget still gets the shared load.
    ASSERT_TRUE(settles(*second));
    EXPECT_EQ(second->state(), tk::NetworkImage::State::loaded);
    delete second;

    tk::NetworkImage::clearMemoryCache();
    auto* gone = new tk::NetworkImage;
    gone->setUrl(url("/slow.png"));
    delete gone;
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
    // Let the aborted request and any late reply pass.
    QTest::qWait(600);
    EXPECT_EQ(tk::Activity::instance().pending(), 0);
}

TEST_F(ImageServer, ANewAddressReplacesTheLoadUnderWay) {
    tk::NetworkImage image;
    image.setUrl(url("/slow.png"));
    image.setUrl(url("/missing.png"));
    ASSERT_TRUE(settles(image));
    EXPECT_EQ(image.state(), tk::NetworkImage::State::failed);
    // The slow picture arriving later does not overwrite the newer state.
    QTest::qWait(600);
    EXPECT_EQ(image.state(), tk::NetworkImage::State::failed);
    EXPECT_EQ(image.url(), url("/missing.png"));
}

}  // namespace

int main(int argc, char** argv) {
    // A cache folder of the test's own, so no run sees another's disk cache.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
