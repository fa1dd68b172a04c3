/*
 * Runs the certificate script into a new folder on the first get() and gives later callers the
 * same paths.
 */
#include "test_certificates.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zarvel::testing {
namespace {

std::string& folder() {
    static std::string path;
    return path;
}

void removeFolder() {
    std::error_code ignored;
    if (!folder().empty()) std::filesystem::remove_all(folder(), ignored);
}

}  // namespace

const TestCertificates& TestCertificates::get() {
    // A static is initialised once, even with several threads; if the lambda throws, the next call
    // tries again.
    static const TestCertificates certificates = [] {
        TestCertificates c;
        char pattern[] = "/tmp/zarvel-certs.XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot make a folder for test certificates");
        c.dir = folder() = pattern;
        // Registered after folder() has built its string, so the handler runs before that string
        // is destroyed.
        std::atexit(removeFolder);
        const std::string command =
            "'" + std::string(ZARVEL_SOURCE_DIR) + "/scripts/make-certs.sh' '" + c.dir + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("make-certs.sh failed");
        c.caPem = c.dir + "/ca.pem";
        c.serverPem = c.dir + "/server.pem";
        c.serverKey = c.dir + "/server.key";
        return c;
    }();
    return certificates;
}

}  // namespace zarvel::testing
