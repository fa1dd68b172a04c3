#include "application_owner.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace zarvel::engine {
namespace {

// The arguments must outlive the application object, which keeps references.
struct OwnedApplication {
    explicit OwnedApplication(const std::vector<std::string>& hostArguments)
        : storage(1, "zarvel") {
        storage.insert(storage.end(), hostArguments.begin(), hostArguments.end());
        for (auto& argument : storage) argv.push_back(argument.data());
        argv.push_back(nullptr);
        argc = static_cast<int>(storage.size());
        application = std::make_unique<QApplication>(argc, argv.data());
    }

    std::vector<std::string> storage;
    std::vector<char*> argv;
    int argc = 0;
    std::unique_ptr<QApplication> application;
};

struct State {
    std::unique_ptr<OwnedApplication> owned;
    int controllers = 0;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

bool ApplicationOwner::acquire(const std::vector<std::string>& hostArguments) {
    State& s = state();
    if (!QCoreApplication::instance()) {
        s.owned = std::make_unique<OwnedApplication>(hostArguments);
        // The host decides when the program ends, not Qt's last window.
        QApplication::setQuitOnLastWindowClosed(false);
        // Qt's dispatcher makes its own message window on its first pass; from
        // then on the host's message loop delivers Qt's events.
        QCoreApplication::processEvents();
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "zarvel: the host's application object is not a QApplication\n");
        std::fflush(stderr);
        if (s.controllers == 0) s.owned.reset();
        return false;
    }
    ++s.controllers;
    return true;
}

void ApplicationOwner::release() {
    State& s = state();
    if (s.controllers > 0 && --s.controllers == 0) s.owned.reset();
}

}  // namespace zarvel::engine
