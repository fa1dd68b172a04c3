// The application's settings, read in one place: built-in defaults, then the INI
// file, then the environment (each key has its own variable).
//
//   key              environment
//   api_base_url     ZARVEL_API_BASE_URL       HTTPS, path ends in /api/v1
//   site_root        ZARVEL_SITE_ROOT          HTTPS, ends in /
//   ca_file          ZARVEL_CA_FILE            PEM authority trusted in addition to the system's
//   map_search_base  ZARVEL_MAP_SEARCH_BASE    scheme and host of the web map search
//   support_phone    ZARVEL_SUPPORT_PHONE
//   support_whatsapp ZARVEL_SUPPORT_WHATSAPP
//   support_email    ZARVEL_SUPPORT_EMAIL
//   language         ZARVEL_LANGUAGE           "ar" (the default) or "en"
//
// The INI file is <generic configuration folder>/zarvel/zarvel.ini (on Linux
// ~/.config/zarvel/zarvel.ini), keys at top level or under [zarvel]. TLS is always
// verified; ca_file can only add an authority.
#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QString>

namespace zarvel::app {

struct Config {
    QString apiBaseUrl = QStringLiteral("https://127.0.0.1:8443/api/v1");
    QString siteRoot = QStringLiteral("https://127.0.0.1:8443/");
    QString caFile;
    QString mapSearchBase = QStringLiteral("https://www.google.com");
    QString supportPhone = QStringLiteral("+201000000000");
    QString supportWhatsapp = QStringLiteral("201000000000");
    QString supportEmail = QStringLiteral("support@zarvel.example");
    // The language the app is shown in: "ar" or "en".
    QString language = QStringLiteral("ar");

    // A text describing what is wrong, or empty when the settings can be used.
    QString validate() const;

    // The authorities of ca_file (empty when unset). Throws std::runtime_error
    // with a readable text when the file is missing or holds no certificate.
    QList<QSslCertificate> extraAuthorities() const;

    struct Loaded;
    // Defaults, then `iniPath` (when it exists), then `env`; validated.
    static Loaded load(const QString& iniPath, const QProcessEnvironment& env);
    // The user's file and the process environment.
    static Loaded load();
    static QString defaultIniPath();
    // Writes `language` to the settings file at `iniPath`, keeping its other keys.
    // Returns an error text, or empty.
    static QString saveLanguage(const QString& iniPath, const QString& language);

    // The settings in force for this run; defaults until setCurrent is called.
    static const Config& current();
    static void setCurrent(const Config& config);

    // Adds ca_file's authorities to the process-wide TLS configuration, once,
    // before the first request (pictures and the API then trust them alike).
    // Returns an error text, or empty.
    QString installTrust() const;
};

struct Config::Loaded {
    Config config;
    QString error;  // empty when the settings are usable
    // The authorities of ca_file, as read while checking the settings.
    QList<QSslCertificate> authorities;
    bool ok() const { return error.isEmpty(); }
};

}  // namespace zarvel::app
