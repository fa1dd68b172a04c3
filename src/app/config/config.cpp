/*
 * Builds the application's settings in layers, checks them as a whole and holds the copy in force
 * for the process. One table ties each setting to its INI key, its environment variable and its
 * Config member, and both reading passes of load() walk it. Loading only returns a result: a
 * caller has to pass it to setCurrent before current() shows it, and call installTrust separately
 * for the extra authorities to take effect. Problems come back as readable texts; the exceptions
 * of extraAuthorities are turned into such texts by load() and installTrust.
 */
#include "app/config/config.h"

#include <QFile>
#include <QSettings>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

namespace zarvel::app {

namespace {

// The pointer to member lets the loops in load() write any setting through `config.*key.field`. A
// new text setting therefore needs a Config member and a row in kKeys, plus a rule in validate()
// if its values are restricted.
struct Key {
    const char* ini;
    const char* env;
    QString Config::*field;
};

const Key kKeys[] = {
    {"api_base_url", "ZARVEL_API_BASE_URL", &Config::apiBaseUrl},
    {"site_root", "ZARVEL_SITE_ROOT", &Config::siteRoot},
    {"ca_file", "ZARVEL_CA_FILE", &Config::caFile},
    {"map_search_base", "ZARVEL_MAP_SEARCH_BASE", &Config::mapSearchBase},
    {"support_phone", "ZARVEL_SUPPORT_PHONE", &Config::supportPhone},
    {"support_whatsapp", "ZARVEL_SUPPORT_WHATSAPP", &Config::supportWhatsapp},
    {"support_email", "ZARVEL_SUPPORT_EMAIL", &Config::supportEmail},
    {"language", "ZARVEL_LANGUAGE", &Config::language},
};

// Built with the defaults on first use. setCurrent assigns into this same object, so a reference
// obtained from current() stays valid and shows the new values.
Config& currentConfig() {
    static Config config;
    return config;
}

}  // namespace

// Returns at the first rule that fails, so a file with several mistakes reveals them one run at a
// time.
QString Config::validate() const {
    const QUrl api(apiBaseUrl, QUrl::StrictMode);
    if (apiBaseUrl.trimmed().isEmpty()) return QStringLiteral("api_base_url is not set");
    if (!api.isValid() || api.host().isEmpty())
        return QStringLiteral("api_base_url is not a valid address: %1").arg(apiBaseUrl);
    if (api.scheme() != QLatin1String("https"))
        return QStringLiteral("api_base_url must be an https:// address: %1").arg(apiBaseUrl);
    // Trailing slashes are dropped from this copy only: "/api/v1/" passes, and apiBaseUrl itself
    // keeps its slash. A prefix before /api/v1 is accepted too.
    QString path = api.path();
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    if (!path.endsWith(QLatin1String("/api/v1")))
        return QStringLiteral("api_base_url must end in /api/v1: %1").arg(apiBaseUrl);
    if (!api.query().isEmpty() || !api.fragment().isEmpty())
        return QStringLiteral("api_base_url must not have a query or fragment: %1").arg(apiBaseUrl);

    const QUrl site(siteRoot, QUrl::StrictMode);
    if (siteRoot.trimmed().isEmpty()) return QStringLiteral("site_root is not set");
    if (!site.isValid() || site.host().isEmpty() || site.scheme() != QLatin1String("https"))
        return QStringLiteral("site_root must be an https:// address: %1").arg(siteRoot);
    if (!siteRoot.endsWith(QLatin1Char('/')))
        return QStringLiteral("site_root must end in /: %1").arg(siteRoot);

    const QUrl map(mapSearchBase, QUrl::StrictMode);
    // An empty map_search_base fails here as well, since it has no host. Unlike the two addresses
    // above, plain http is allowed.
    if (!map.isValid() || map.host().isEmpty() ||
        (map.scheme() != QLatin1String("https") && map.scheme() != QLatin1String("http")))
        return QStringLiteral("map_search_base must be a web address: %1").arg(mapSearchBase);
    if (language != QLatin1String("ar") && language != QLatin1String("en"))
        return QStringLiteral("language must be ar or en: %1").arg(language);
    return {};
}

// Reads the file anew on each call. A file that opens but yields no certificate is an error, so a
// wrong ca_file shows up here and not later as failed connections.
QList<QSslCertificate> Config::extraAuthorities() const {
    if (caFile.isEmpty()) return {};
    QFile file(caFile);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("ca_file cannot be read: %1").arg(caFile).toStdString());
    const auto certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty())
        throw std::runtime_error(
            QStringLiteral("ca_file holds no PEM certificate: %1").arg(caFile).toStdString());
    return certificates;
}

QString Config::defaultIniPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zarvel/zarvel.ini");
}

QString Config::saveLanguage(const QString& iniPath, const QString& language) {
    QSettings ini(iniPath, QSettings::IniFormat);
    // Where the file keeps its keys under [zarvel], the language goes there too.
    const QString grouped = QStringLiteral("zarvel/language");
    // load() prefers the key under [zarvel]. Were the language written at top level while a
    // grouped one exists, the next load would ignore it. The childGroups test covers a file that
    // has the group but no language in it yet.
    const bool inGroup =
        ini.contains(grouped) || ini.childGroups().contains(QStringLiteral("zarvel"));
    ini.setValue(inGroup ? grouped : QStringLiteral("language"), language);
    // Writes now instead of at some later moment, so that status() below reflects whether the file
    // could be written.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("cannot write settings file %1").arg(iniPath);
    return {};
}

// A missing INI file is not an error; the defaults and the environment then decide. When the file
// cannot be read, the result carries the error and untouched defaults, and the environment is not
// consulted.
Config::Loaded Config::load(const QString& iniPath, const QProcessEnvironment& env) {
    Loaded loaded;
    if (!iniPath.isEmpty() && QFile::exists(iniPath)) {
        QSettings ini(iniPath, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError) {
            loaded.error = QStringLiteral("cannot read settings file %1").arg(iniPath);
            return loaded;
        }
        for (const Key& key : kKeys) {
            const QString plain = QString::fromLatin1(key.ini);
            const QString grouped = QStringLiteral("zarvel/") + plain;
            if (ini.contains(grouped))
                loaded.config.*key.field = ini.value(grouped).toString().trimmed();
            else if (ini.contains(plain))
                loaded.config.*key.field = ini.value(plain).toString().trimmed();
        }
    }
    for (const Key& key : kKeys) {
        const QString name = QString::fromLatin1(key.env);
        // A variable that is set but empty still overrides: an empty ZARVEL_CA_FILE switches off
        // the file's ca_file, and an empty ZARVEL_API_BASE_URL fails validation. ZARVEL_LANGUAGE
        // likewise wins over a language stored by saveLanguage.
        if (env.contains(name)) loaded.config.*key.field = env.value(name).trimmed();
    }
    loaded.error = loaded.config.validate();
    if (loaded.ok()) {
        try {
            // Reading the authorities here makes a bad ca_file fail the load itself.
            loaded.authorities = loaded.config.extraAuthorities();
        } catch (const std::exception& e) {
            loaded.error = QString::fromUtf8(e.what());
        }
    }
    return loaded;
}

Config::Loaded Config::load() {
    return load(defaultIniPath(), QProcessEnvironment::systemEnvironment());
}

const Config& Config::current() {
    return currentConfig();
}

void Config::setCurrent(const Config& config) {
    currentConfig() = config;
}

// The flag is set only after success, so a failed call can be repeated. A call with no ca_file
// leaves it unset too, and a later Config with one can still install it. After a success, further
// calls do nothing, even for a different ca_file.
QString Config::installTrust() const {
    static bool installed = false;
    if (installed || caFile.isEmpty()) return {};
    try {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(extraAuthorities());
        QSslConfiguration::setDefaultConfiguration(tls);
        installed = true;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace zarvel::app
