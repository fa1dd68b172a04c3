// The engine as a host drives it, with the real module: a named entry point is
// run and a missing one is reported by name, and a service published through the
// registrar is the one the module uses (its secure store, when the splash screen
// looks for a saved sign-in).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

#include "qt_wait.h"
#include "zarvel/engine.hpp"
#include "zarvel/module.h"

using namespace zarvel::testing;

namespace {

QString dataDir() {
    return QDir(qEnvironmentVariable("ZARVEL_BIN_DIR")).filePath("data");
}

zarvel::EngineProject project(const std::string& entrypoint) {
    const QString data = dataDir();
    zarvel::EngineProject result(data.toStdString(), (data + "/app.so").toStdString());
    result.setEntrypoint(entrypoint);
    return result;
}

// Captures what is written to stderr while it lives.
class StderrCapture {
public:
    StderrCapture() {
        file_.open();
        saved_ = dup(STDERR_FILENO);
        fflush(stderr);
        dup2(file_.handle(), STDERR_FILENO);
    }
    QString finish() {
        fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        QFile in(file_.fileName());
        in.open(QIODevice::ReadOnly);
        return QString::fromUtf8(in.readAll());
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

// A host's secure storage that remembers which keys the module read.
std::vector<std::string> readKeys;

struct RecordingStorage {
    ZarvelSecureStorage table{};

    RecordingStorage() {
        table.header = {ZARVEL_SECURE_STORAGE_VERSION, 1, "test"};
        table.read = [](const ZarvelSecureStorage*, const char* key, ZarvelTextSink, void*,
                        ZarvelServiceError*) {
            readKeys.emplace_back(key);
            return ZARVEL_SERVICE_NOT_FOUND;
        };
        table.write = [](const ZarvelSecureStorage*, const char*, const char*, size_t,
                         ZarvelServiceError*) { return ZARVEL_SERVICE_OK; };
        table.remove = [](const ZarvelSecureStorage*, const char*, ZarvelServiceError*) {
            return ZARVEL_SERVICE_OK;
        };
    }
};

TEST(Engine, AMissingNamedEntryPointIsReportedByName) {
    StderrCapture capture;
    zarvel::ViewController controller(400, 300, project("zarvel_no_such_entry"));
    const QString errors = capture.finish();
    EXPECT_EQ(controller.engine(), nullptr);
    EXPECT_EQ(controller.view(), nullptr);
    EXPECT_TRUE(errors.contains("has no entry point zarvel_no_such_entry")) << qPrintable(errors);
}

TEST(Engine, TheModuleUsesTheStoreItsHostPublished) {
    RecordingStorage storage;  // outlives the engine that publishes it
    // The module's default entry point, asked for by its name.
    zarvel::ViewController controller(400, 300, project(ZARVEL_MODULE_ENTRY_SYMBOL));
    zarvel::Engine* engine = controller.engine();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(controller.nativeView(), nullptr);

    // Published after the entry point ran, as the Win32 host does.
    ZarvelRegistrarPublish(engine->registrarForService(ZARVEL_SERVICE_SECURE_STORAGE),
                           &storage.table, nullptr);
    // The splash screen looks for a saved sign-in about two seconds after it is shown.
    static_cast<QWidget*>(controller.nativeView())->show();
    EXPECT_TRUE(waitUntil(
        [&] { return std::find(readKeys.begin(), readKeys.end(), "auth_token") != readKeys.end(); },
        30000))
        << "the module never read auth_token from the published store";
}

}  // namespace

int main(int argc, char** argv) {
    // Settings and secrets of this run only.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
