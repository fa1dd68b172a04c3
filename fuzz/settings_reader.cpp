// The settings reader on any zarvel.ini and environment: settings it accepts pass
// their own checks and send requests to the backend they name, and settings it
// refuses say why. Input: the file's bytes,
// then optionally a NUL and the environment as NAME=value lines.
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include "app/config/config.h"
#include "fuzz_check.h"
#include "toolkit/net/http_client.h"

using zarvel::app::Config;
using zarvel::fuzz::require;

namespace {

QProcessEnvironment environmentFrom(std::string_view lines) {
    QProcessEnvironment env;
    const QString text = QString::fromUtf8(lines.data(), qsizetype(lines.size()));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) env.insert(line.left(equals), line.mid(equals + 1));
    }
    return env;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static int serial = 0;
    const std::string_view input = zarvel::fuzz::bytes(data, size);
    const std::size_t nul = input.find('\0');
    const std::string_view ini = nul == input.npos ? input : input.substr(0, nul);
    const QProcessEnvironment env =
        environmentFrom(nul == input.npos ? std::string_view() : input.substr(nul + 1));

    // A fresh name for every input: QSettings keeps what it read of a file.
    const QString path = dir.filePath(QStringLiteral("zarvel-%1.ini").arg(++serial));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly), "the scratch file opens");
        file.write(ini.data(), qint64(ini.size()));
    }
    const Config::Loaded loaded = Config::load(path, env);
    QFile::remove(path);
    if (loaded.ok()) {
        require(loaded.config.validate().isEmpty(), "accepted settings are valid");
        // Requests are built from the setting by joining paths to it: they must
        // still go to the host it names, over HTTPS.
        const QUrl api(loaded.config.apiBaseUrl, QUrl::StrictMode);
        const QUrl request = tk::net::HttpClient::resolve(loaded.config.apiBaseUrl,
                                                          QStringLiteral("public/stations"));
        require(request.scheme() == QLatin1String("https") && request.host() == api.host() &&
                    request.port() == api.port(),
                "requests go to the configured backend over HTTPS",
                qPrintable(loaded.config.apiBaseUrl));
    } else {
        require(!loaded.error.isEmpty(), "refused settings say why");
    }
    return 0;
}
