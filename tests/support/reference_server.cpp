/*
 * Runs the zarvel-server program as a child process for tests, with a temporary data folder, the
 * test certificates and fixed accounts. start() stops any earlier server, launches the new one and
 * reads its standard output until the first line tells the port. That port then feeds the
 * addresses and isRunning(). Failures leave their reason in error_, which stop() does not clear,
 * so it can still be read after the process is gone.
 */
#include "reference_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "test_certificates.h"

namespace {

// Fixed for tests so they do not depend on the caller's environment.
const ReferenceServer::Account kAdmin{QStringLiteral("admin@zarvel.test"),
                                      QStringLiteral("test-admin-pass")};
const ReferenceServer::Account kManager{QStringLiteral("manager@zarvel.test"),
                                        QStringLiteral("test-manager-pass")};
const ReferenceServer::Account kVisitor{QStringLiteral("visitor@zarvel.test"),
                                        QStringLiteral("test-visitor-pass")};

// Gives an empty text when the program is absent or not executable, which start() turns into an
// error before it creates anything.
QString serverBinary() {
    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/zarvel-server");
    return QFileInfo(beside).isExecutable() ? beside : QString();
}

}  // namespace

ReferenceServer::ReferenceServer() = default;

ReferenceServer::~ReferenceServer() {
    stop();
}

ReferenceServer::Account ReferenceServer::adminAccount() {
    return kAdmin;
}
ReferenceServer::Account ReferenceServer::managerAccount() {
    return kManager;
}
ReferenceServer::Account ReferenceServer::visitorAccount() {
    return kVisitor;
}

bool ReferenceServer::start(bool demo, int timeoutMs) {
    stop();
    error_.clear();
    const QString binary = serverBinary();
    if (binary.isEmpty()) {
        error_ = QStringLiteral("zarvel-server is not beside the test program");
        return false;
    }
    // Each start gets a new folder, and the assignment deletes the earlier one with its data. That
    // is why stop() has to come first: the old server may still be using its files.
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        error_ = QStringLiteral("cannot create a temporary folder");
        return false;
    }
    const auto& certificates = zarvel::testing::TestCertificates::get();

    process_ = std::make_unique<QProcess>();
    // The caller's environment is kept, but insert() replaces variables of the same name, so the
    // server gets the same accounts that the functions above return.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARVEL_DEMO_ADMIN_EMAIL"), kAdmin.email);
    env.insert(QStringLiteral("ZARVEL_DEMO_ADMIN_PASSWORD"), kAdmin.password);
    env.insert(QStringLiteral("ZARVEL_DEMO_MANAGER_EMAIL"), kManager.email);
    env.insert(QStringLiteral("ZARVEL_DEMO_MANAGER_PASSWORD"), kManager.password);
    env.insert(QStringLiteral("ZARVEL_DEMO_USER_EMAIL"), kVisitor.email);
    env.insert(QStringLiteral("ZARVEL_DEMO_USER_PASSWORD"), kVisitor.password);
    process_->setProcessEnvironment(env);
    // Error output goes straight to the test's own; standard output stays readable here for the
    // line with the port.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--data"),     dir_->filePath(QStringLiteral("data")),
                     QStringLiteral("--listen"),   QStringLiteral("127.0.0.1:0"),
                     QStringLiteral("--tls-cert"), QString::fromStdString(certificates.serverPem),
                     QStringLiteral("--tls-key"),  QString::fromStdString(certificates.serverKey)};
    if (demo) args << QStringLiteral("--demo");
    process_->start(binary, args);
    if (!process_->waitForStarted(timeoutMs)) {
        error_ = QStringLiteral("zarvel-server did not start: ") + process_->errorString();
        process_.reset();
        return false;
    }

    static const QRegularExpression listening(
        QStringLiteral("^listening on https://127\\.0\\.0\\.1:(\\d+)\\s*$"));
    QDeadlineTimer deadline(timeoutMs);
    QByteArray pending;
    while (!deadline.hasExpired()) {
        if (process_->state() != QProcess::Running) break;
        // Waits in steps of at most 200 ms, or less near the end: with 50 ms left it waits 50. The
        // loop checks the process state and the deadline between steps.
        process_->waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
        // A line may arrive in pieces, so they are gathered until a newline appears. Only the
        // first line is judged; another text there ends the start as a failure.
        pending += process_->readAllStandardOutput();
        const int newline = pending.indexOf('\n');
        if (newline < 0) continue;
        const auto match = listening.match(QString::fromUtf8(pending.left(newline)));
        if (match.hasMatch()) {
            port_ = match.captured(1).toInt();
            return true;
        }
        error_ =
            QStringLiteral("unexpected first line: ") + QString::fromUtf8(pending.left(newline));
        stop();
        return false;
    }
    // The state and exit code must be read before stop(), which discards the process.
    if (process_->state() != QProcess::Running)
        error_ = QStringLiteral("zarvel-server exited before it listened (exit code %1)")
                     .arg(process_->exitCode());
    else
        error_ = QStringLiteral("zarvel-server did not report that it listens");
    stop();
    return false;
}

void ReferenceServer::stop() {
    if (process_) {
        if (process_->state() != QProcess::NotRunning) {
            process_->terminate();  // SIGTERM: the server shuts down cleanly
            // A server that has not ended 10 seconds after the polite request is killed, with up
            // to 5 seconds more for it to go.
            if (!process_->waitForFinished(10000)) {
                process_->kill();
                process_->waitForFinished(5000);
            }
        }
        process_.reset();
    }
    port_ = 0;
}

bool ReferenceServer::isRunning() const {
    // port_ is set only once the server has reported its address, so a process that is still
    // starting does not count as running.
    return process_ && process_->state() == QProcess::Running && port_ > 0;
}

QString ReferenceServer::baseUrl() const {
    return siteRoot() + QStringLiteral("api/v1");
}

QString ReferenceServer::siteRoot() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(port_);
}

QString ReferenceServer::caFile() const {
    return QString::fromStdString(zarvel::testing::TestCertificates::get().caPem);
}

QString ReferenceServer::dataDir() const {
    // The folder outlives stop(), so a test can look at the data afterwards, until the next start
    // replaces it.
    return dir_ ? dir_->filePath(QStringLiteral("data")) : QString();
}
