// The client-side fixture starts a real server that Qt Network can reach
// over verified HTTPS with the fixture's own certificate authority.
#include "reference_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The defaults describe a request that got no HTTP answer: status 0 and an empty object.
struct Result {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QJsonObject json;
};

// Sends one request and waits for it. A null body means GET and anything else is a POST, so an
// empty but non-null body still posts. An empty caFile leaves Qt's default authorities in place.
Result send(QNetworkAccessManager& nam, const QString& caFile, const QString& url,
            const QByteArray& body = {}) {
    QNetworkRequest req{QUrl(url)};
    if (!caFile.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        QFile f(caFile);
        f.open(QIODevice::ReadOnly);
        // Replaces the list of authorities instead of adding to it, so the connection succeeds on
        // the strength of the fixture's certificate alone.
        ssl.setCaCertificates(QSslCertificate::fromData(f.readAll()));
        req.setSslConfiguration(ssl);
    }
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = body.isNull() ? nam.get(req) : nam.post(req, body);
    // Qt Network works through events, so a local loop has to run until the reply finishes. The
    // timer ends the wait after 30 seconds; as it is tied to the loop object, a timer still
    // pending when this function returns does nothing.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    Result r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.error = reply->error();
    // A body that isn't a JSON object becomes an empty object, so later lookups give empty values
    // instead of failing.
    r.json = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return r;
}

}  // namespace

TEST(ReferenceServer, ServesDemoDataOverVerifiedHttps) {
    ReferenceServer server;
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    EXPECT_TRUE(server.baseUrl().endsWith(QStringLiteral("/api/v1")));
    EXPECT_TRUE(server.siteRoot().endsWith(QLatin1Char('/')));

    QNetworkAccessManager nam;
    Result stations =
        send(nam, server.caFile(), server.baseUrl() + QStringLiteral("/public/stations"));
    EXPECT_EQ(stations.status, 200);
    EXPECT_GE(stations.json.value(QStringLiteral("data")).toArray().size(), 6);

    // Taking the account from the fixture ties the login to the one the demo data was seeded with.
    const auto visitor = ReferenceServer::visitorAccount();
    const QByteArray login =
        QJsonDocument(QJsonObject{{QStringLiteral("email"), visitor.email},
                                  {QStringLiteral("password"), visitor.password}})
            .toJson();
    Result signedIn =
        send(nam, server.caFile(), server.baseUrl() + QStringLiteral("/auth/login"), login);
    EXPECT_EQ(signedIn.status, 200);
    EXPECT_FALSE(signedIn.json.value(QStringLiteral("token")).toString().isEmpty());

    server.stop();
    EXPECT_FALSE(server.isRunning());
}

TEST(ReferenceServer, UntrustedWithoutItsAuthority) {
    ReferenceServer server;
    ASSERT_TRUE(server.start(false)) << server.errorText().toStdString();
    QNetworkAccessManager nam;
    // The same address without the fixture's authority. The handshake has to fail, which shows
    // that the success in the test above comes from real verification and not from checks being
    // off.
    Result r = send(nam, QString(), server.baseUrl() + QStringLiteral("/public/stations"));
    EXPECT_EQ(r.error, QNetworkReply::SslHandshakeFailedError);
}
