// Starts the real zarvel program: without its module it ends with exit code 1 and
// says what is missing; with it, it shows its window at the first frame.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString binDir() {
    return qEnvironmentVariable("ZARVEL_BIN_DIR");
}

struct Outcome {
    int exitCode = -1;
    QString output;
    QString errors;
};

Outcome run(const QString& program, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {});
    EXPECT_TRUE(process.waitForFinished(60000)) << "the program did not end";
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZARVEL_ANIMATIONS", "0");
    return env;
}

}  // namespace

TEST(LinuxHost, MissingModuleEndsWithCodeOneAndNamesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program alone, without data/app.so beside it (the engine library is
    // found through the build's run path).
    const QString program = dir.filePath("zarvel");
    ASSERT_TRUE(QFile::copy(QDir(binDir()).filePath("zarvel"), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);

    const Outcome outcome = run(program, offscreen());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("application module is missing"))
        << qPrintable(outcome.errors);
    EXPECT_TRUE(outcome.errors.contains("data/app.so")) << qPrintable(outcome.errors);
}

TEST(LinuxHost, NoDisplayEndsWithCodeOne) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(name);
    const Outcome outcome = run(QDir(binDir()).filePath("zarvel"), env);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("no display")) << qPrintable(outcome.errors);
}

TEST(LinuxHost, ShowsTheWindowAtTheFirstFrameAndEndsWithCodeZero) {
    QProcessEnvironment env = offscreen();
    env.insert("ZARVEL_BENCH_FIRST_FRAME", "1");  // quit once the shown window has painted
    env.insert("HOME", QDir::tempPath());
    const Outcome outcome = run(QDir(binDir()).filePath("zarvel"), env);
    EXPECT_EQ(outcome.exitCode, 0) << qPrintable(outcome.errors);
    EXPECT_TRUE(outcome.output.contains("first-frame-monotonic-ns")) << qPrintable(outcome.output);
}
