// Thin C++ wrappers over engine.h for the hosts: a project, a view controller
// that owns its engine, and registrars. Header-only, no Qt, so the Win32 host
// can use them as they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zarvel/engine.h"

namespace zarvel {

// What the engine is started on; copied into the host window.
class EngineProject {
public:
    using Path = std::basic_string<ZarvelPathChar>;

    // The engine needs no Unicode data file (see engine.h), so there is no path for it.
    EngineProject(Path assetsPath, Path modulePath)
        : assetsPath_(std::move(assetsPath)), modulePath_(std::move(modulePath)) {}

    void setEntrypointArguments(std::vector<std::string> arguments) {
        arguments_ = std::move(arguments);
    }
    const std::vector<std::string>& entrypointArguments() const { return arguments_; }
    // A named entry point of the module; empty for its default one.
    void setEntrypoint(std::string name) { entrypoint_ = std::move(name); }
    const std::string& entrypoint() const { return entrypoint_; }
    const Path& assetsPath() const { return assetsPath_; }
    const Path& modulePath() const { return modulePath_; }

private:
    Path assetsPath_;
    Path modulePath_;
    std::string entrypoint_;
    std::vector<std::string> arguments_;
};

// A non-owning view of an engine (the view controller owns it).
class Engine {
public:
    explicit Engine(ZarvelEngineRef ref) : ref_(ref) {}
    ZarvelEngineRef ref() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    // The callback runs once, on the host's thread, after the next frame.
    void setNextFrameCallback(ZarvelNextFrameCallback callback, void* userData) {
        ZarvelEngineSetNextFrameCallback(ref_, callback, userData);
    }
    void reloadSystemFonts() { ZarvelEngineReloadSystemFonts(ref_); }
    ZarvelRegistrarRef registrarForService(const char* name) {
        return ZarvelEngineGetRegistrarForService(ref_, name);
    }

private:
    ZarvelEngineRef ref_;
};

// Creates the engine from the project and takes it over; loads the module and
// runs its entry point. Check engine() and view() before use: either may be
// empty when creation failed.
class ViewController {
public:
    ViewController(int width, int height, const EngineProject& project) {
        std::vector<const char*> argv;
        argv.reserve(project.entrypointArguments().size());
        for (const auto& argument : project.entrypointArguments()) argv.push_back(argument.c_str());
        ZarvelEngineProperties properties{};
        properties.assets_path = project.assetsPath().c_str();
        properties.icu_data_path = nullptr;
        properties.module_path = project.modulePath().c_str();
        properties.entrypoint =
            project.entrypoint().empty() ? nullptr : project.entrypoint().c_str();
        properties.entrypoint_argc = static_cast<int>(argv.size());
        properties.entrypoint_argv = argv.empty() ? nullptr : argv.data();
        ZarvelEngineRef engine = ZarvelEngineCreate(&properties);
        if (!engine) return;
        controller_ = ZarvelViewControllerCreate(width, height, engine);
        if (!controller_) {
            ZarvelEngineDestroy(engine);
            return;
        }
        engine_ = Engine(ZarvelViewControllerGetEngine(controller_));
        view_ = ZarvelViewControllerGetView(controller_);
    }
    ~ViewController() {
        if (controller_) ZarvelViewControllerDestroy(controller_);
    }
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Engine* engine() { return engine_.ref() ? &engine_ : nullptr; }
    ZarvelViewRef view() const { return view_; }
    void* nativeView() const { return view_ ? ZarvelViewGetNativeWindow(view_) : nullptr; }
    void forceRedraw() {
        if (controller_) ZarvelViewControllerForceRedraw(controller_);
    }
    // True when the engine handled the message; *result is then the answer.
    bool handleTopLevelWindowProc(void* hwnd, unsigned int message, uintptr_t wparam,
                                  intptr_t lparam, intptr_t* result) {
        return controller_ && ZarvelViewControllerHandleTopLevelWindowProc(
                                  controller_, hwnd, message, wparam, lparam, result);
    }

private:
    ZarvelViewControllerRef controller_ = nullptr;
    Engine engine_{nullptr};
    ZarvelViewRef view_ = nullptr;
};

}  // namespace zarvel
