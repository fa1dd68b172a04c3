// Settings: defaults, the INI file, environment overrides and their checks.
#include "app/config/config.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "loopback_server.h"

using zarvel::app::Config;

namespace {

// Checks how settings are put together from built-in defaults, an INI file and environment
// variables, and how the chosen language is written back. Config::load takes the path and the
// environment as arguments, so the tests pass their own and do not depend on the machine's. What
// it returns carries the settings, an error text and the certificate authorities read along the
// way. An empty path stands for no file, which leaves the defaults and the environment.
TEST(Config, DefaultsAreUsable) {
    const auto loaded = Config::load(QString(), QProcessEnvironment());
    EXPECT_TRUE(loaded.ok()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.config.apiBaseUrl, "https://127.0.0.1:8443/api/v1");
    EXPECT_EQ(loaded.config.siteRoot, "https://127.0.0.1:8443/");
    EXPECT_EQ(loaded.config.language, "ar");
    EXPECT_TRUE(Config::defaultIniPath().endsWith("/zarvel/zarvel.ini"));
}

TEST(Config, FileThenEnvironment) {
    QTemporaryDir dir;
    const QString path = dir.filePath("zarvel.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "api_base_url = https://api.example.test/api/v1\n"
        "site_root = https://www.example.test/\n"
        "support_email = help@example.test\n");
    // Closing flushes the buffered text, so that load finds the whole file on disk.
    file.close();
    QProcessEnvironment env;
    env.insert("ZARVEL_SITE_ROOT", "https://cdn.example.test/");
    env.insert("ZARVEL_SUPPORT_PHONE", "+20123");
    const auto loaded = Config::load(path, env);
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    // The sources are merged key by key: the address and email come from the file, the phone from
    // the environment, and site_root, set in both, from the environment.
    EXPECT_EQ(loaded.config.apiBaseUrl, "https://api.example.test/api/v1");
    EXPECT_EQ(loaded.config.siteRoot, "https://cdn.example.test/");
    EXPECT_EQ(loaded.config.supportEmail, "help@example.test");
    EXPECT_EQ(loaded.config.supportPhone, "+20123");
}

TEST(Config, BadValuesAreClearErrors) {
    struct Case {
        const char* variable;
        const char* value;
        const char* mentions;
    };
    // A variable that is set but empty counts as a value and is refused, so it does not fall back
    // on the default. The last column is a piece the error text must contain: the name of the key
    // or the rule that was broken.
    const Case cases[] = {
        {"ZARVEL_API_BASE_URL", "", "api_base_url"},
        {"ZARVEL_API_BASE_URL", "http://api.example.test/api/v1", "https"},
        {"ZARVEL_API_BASE_URL", "https://api.example.test/v2", "/api/v1"},
        {"ZARVEL_API_BASE_URL", "not a url", "api_base_url"},
        {"ZARVEL_SITE_ROOT", "http://www.example.test/", "site_root"},
        {"ZARVEL_SITE_ROOT", "https://www.example.test", "end in /"},
        {"ZARVEL_CA_FILE", "/nonexistent/ca.pem", "ca_file"},
        {"ZARVEL_LANGUAGE", "fr", "language"},
        {"ZARVEL_LANGUAGE", "", "language"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        env.insert(c.variable, c.value);
        const auto loaded = Config::load(QString(), env);
        EXPECT_FALSE(loaded.ok()) << c.variable << "=" << c.value;
        EXPECT_TRUE(loaded.error.contains(c.mentions)) << loaded.error.toStdString();
    }
}

// The language chosen in the app is written to the file, beside its other keys
// (in their group when the file keeps them in one); the environment still wins.
TEST(Config, TheChosenLanguageIsKeptInTheFile) {
    struct Case {
        const char* file;
        const char* key;
    };
    // In the first case neither the file nor its folder exists, so saving has to create both. The
    // second replaces a language already there, and the third must write into the existing group.
    const Case cases[] = {
        {"", "language"},
        {"support_email = help@example.test\nlanguage = ar\n", "language"},
        {"[zarvel]\nsupport_email = help@example.test\n", "zarvel/language"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("zarvel/zarvel.ini");
        if (*c.file) {
            QDir().mkpath(dir.filePath("zarvel"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        ASSERT_EQ(Config::saveLanguage(path, "en"), "") << c.file;
        const auto loaded = Config::load(path, QProcessEnvironment());
        ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
        EXPECT_EQ(loaded.config.language, "en") << c.file;
        if (*c.file) {
            EXPECT_EQ(loaded.config.supportEmail, "help@example.test");
        }
        // Reading the key directly shows where it was written, which the loaded settings alone
        // would not tell.
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(c.key).toString(), "en") << c.file;

        QProcessEnvironment env;
        env.insert("ZARVEL_LANGUAGE", "ar");
        EXPECT_EQ(Config::load(path, env).config.language, "ar");
    }
    // A folder that cannot be written to is an error, not a silent loss.
    EXPECT_NE(Config::saveLanguage("/proc/zarvel/zarvel.ini", "en"), "");
}

// The check reads ca_file once; its authorities come with the settings.
TEST(Config, TheAuthoritiesOfCaFileComeWithTheSettings) {
    // Although it is called caPem, the value is used here as the path of a file.
    const QString ca = QString::fromStdString(zarvel::testing::TestCertificates::get().caPem);
    QProcessEnvironment env;
    env.insert("ZARVEL_CA_FILE", ca);
    const auto loaded = Config::load(QString(), env);
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    ASSERT_EQ(loaded.authorities.size(), 1);
    // The list returned by load must equal what the settings give when asked themselves, so a
    // caller can use it without reading the file again.
    EXPECT_EQ(loaded.authorities, loaded.config.extraAuthorities());
    EXPECT_TRUE(Config::load(QString(), QProcessEnvironment()).authorities.isEmpty());
}

}  // namespace
