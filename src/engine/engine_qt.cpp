// The engine on Qt: loads the application module, gives it a view widget to draw
// into, tells the host when the first frame is ready, and keeps the registrars of
// the platform services. The view and the application object are in
// engine_view.h and application_owner.h.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application_owner.h"
#include "engine_view.h"
#include "zarvel/engine.h"
#include "zarvel/module.h"

using zarvel::engine::ApplicationOwner;
using zarvel::engine::EngineView;

struct ZarvelRegistrarOpaque {
    std::string name;
    void* service = nullptr;
    void (*destroy)(void*) = nullptr;
    ~ZarvelRegistrarOpaque() {
        if (service && destroy) destroy(service);
    }
};

struct ZarvelViewOpaque {
    EngineView* view = nullptr;
};

namespace {

void reportFailure(const QString& what) {
    std::fprintf(stderr, "zarvel: %s\n", what.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The one place where the host's path text becomes Qt's.
QString fromHostPath(const ZarvelPathChar* path) {
    if (!path) return {};
#if defined(_WIN32)
    return QString::fromWCharArray(path);
#else
    return QString::fromUtf8(path);
#endif
}

// Relative paths are the program's folder's; known only once the application exists.
QString resolvePath(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isAbsolute()) return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

// Fires the pending next-frame callback once the view has painted.
class FrameWatcher : public QObject {
public:
    explicit FrameWatcher(ZarvelEngineOpaque* engine) : engine_(engine) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZarvelEngineOpaque* engine_;
};

}  // namespace

struct ZarvelEngineOpaque {
    QString assetsPath;
    QString modulePath;
    std::string entrypoint;  // empty: the module's default
    std::vector<std::string> arguments;
    std::vector<const char*> argv;
    std::map<std::string, std::unique_ptr<ZarvelRegistrarOpaque>> registrars;
    ZarvelNextFrameCallback nextFrame = nullptr;
    void* nextFrameData = nullptr;
    bool controlled = false;

    void firePendingFrameCallback() {
        if (!nextFrame) return;
        auto callback = nextFrame;
        auto data = nextFrameData;
        nextFrame = nullptr;
        nextFrameData = nullptr;
        // After the paint has finished, on the host's (main) thread.
        QTimer::singleShot(0, qApp, [callback, data] { callback(data); });
    }
};

struct ZarvelViewControllerOpaque {
    std::unique_ptr<ZarvelEngineOpaque> engine;
    std::unique_ptr<EngineView> view;
    ZarvelViewOpaque viewRef;
    std::unique_ptr<FrameWatcher> watcher;
};

bool FrameWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) engine_->firePendingFrameCallback();
    return QObject::eventFilter(watched, event);
}

namespace {

// The module's entry point, or null with the reason reported. The module stays
// loaded for the life of the process: its widgets and static objects may outlive
// the controller until the event loop ends.
ZarvelModuleEntry loadEntryPoint(const ZarvelEngineOpaque& engine) {
    if (!QFileInfo::exists(engine.modulePath)) {
        reportFailure(
            QStringLiteral("the application module is missing: %1").arg(engine.modulePath));
        return nullptr;
    }
    QLibrary module(engine.modulePath);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.load()) {
        reportFailure(QStringLiteral("cannot load the application module %1: %2")
                          .arg(engine.modulePath, module.errorString()));
        return nullptr;
    }
    const std::string name =
        engine.entrypoint.empty() ? std::string(ZARVEL_MODULE_ENTRY_SYMBOL) : engine.entrypoint;
    auto entry = reinterpret_cast<ZarvelModuleEntry>(module.resolve(name.c_str()));
    if (!entry) {
        reportFailure(QStringLiteral("the application module %1 has no entry point %2")
                          .arg(engine.modulePath, QString::fromStdString(name)));
    }
    return entry;
}

}  // namespace

extern "C" {

ZarvelEngineRef ZarvelEngineCreate(const ZarvelEngineProperties* project) {
    if (!project) return nullptr;
    auto engine = std::make_unique<ZarvelEngineOpaque>();
    engine->assetsPath = fromHostPath(project->assets_path);
    engine->modulePath = fromHostPath(project->module_path);
    if (project->entrypoint) engine->entrypoint = project->entrypoint;
    for (int i = 0; i < project->entrypoint_argc; ++i) {
        const char* argument = project->entrypoint_argv ? project->entrypoint_argv[i] : nullptr;
        engine->arguments.emplace_back(argument ? argument : "");
    }
    for (const auto& argument : engine->arguments) engine->argv.push_back(argument.c_str());
    return engine.release();
}

bool ZarvelEngineDestroy(ZarvelEngineRef engine) {
    if (!engine || engine->controlled) return false;
    delete engine;
    return true;
}

void ZarvelEngineSetNextFrameCallback(ZarvelEngineRef engine, ZarvelNextFrameCallback callback,
                                      void* userData) {
    if (!engine) return;
    engine->nextFrame = callback;
    engine->nextFrameData = userData;
}

void ZarvelEngineReloadSystemFonts(ZarvelEngineRef engine) {
    if (!engine || !qApp) return;
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::ApplicationFontChange));
}

ZarvelRegistrarRef ZarvelEngineGetRegistrarForService(ZarvelEngineRef engine, const char* name) {
    if (!engine || !name) return nullptr;
    auto& slot = engine->registrars[name];
    if (!slot) {
        slot = std::make_unique<ZarvelRegistrarOpaque>();
        slot->name = name;
    }
    return slot.get();
}

const char* ZarvelRegistrarGetName(ZarvelRegistrarRef registrar) {
    return registrar ? registrar->name.c_str() : "";
}

void ZarvelRegistrarPublish(ZarvelRegistrarRef registrar, void* service, void (*destroy)(void*)) {
    if (!registrar) return;
    if (registrar->service && registrar->destroy) registrar->destroy(registrar->service);
    registrar->service = service;
    registrar->destroy = destroy;
}

static void* lookupService(void* engine, const char* name) {
    auto* self = static_cast<ZarvelEngineOpaque*>(engine);
    if (!self || !name) return nullptr;
    auto found = self->registrars.find(name);
    return found == self->registrars.end() ? nullptr : found->second->service;
}

ZarvelViewControllerRef ZarvelViewControllerCreate(int width, int height, ZarvelEngineRef engine) {
    if (!engine) return nullptr;
    if (!ApplicationOwner::acquire(engine->arguments)) return nullptr;
    engine->assetsPath = resolvePath(engine->assetsPath);
    engine->modulePath = resolvePath(engine->modulePath);

    ZarvelModuleEntry entry = loadEntryPoint(*engine);
    std::unique_ptr<EngineView> view = entry ? EngineView::create(width, height) : nullptr;
    if (!view) {
        ApplicationOwner::release();
        return nullptr;
    }

    auto controller = std::make_unique<ZarvelViewControllerOpaque>();
    controller->engine.reset(engine);
    engine->controlled = true;
    controller->watcher = std::make_unique<FrameWatcher>(engine);
    view->widget()->installEventFilter(controller->watcher.get());

    const QByteArray assets = engine->assetsPath.toUtf8();
    ZarvelModuleContext context{};
    context.argc = static_cast<int>(engine->argv.size());
    context.argv = engine->argv.empty() ? nullptr : engine->argv.data();
    context.assets_path = assets.constData();
    context.view = view->widget();
    context.engine = engine;
    context.lookup_service = &lookupService;
    if (entry(&context) != 0) {
        reportFailure(
            QStringLiteral("the application module %1 failed to start").arg(engine->modulePath));
        view.reset();
        controller->engine.release();
        engine->controlled = false;
        ApplicationOwner::release();
        return nullptr;
    }
    controller->view = std::move(view);
    controller->viewRef.view = controller->view.get();
    return controller.release();
}

void ZarvelViewControllerDestroy(ZarvelViewControllerRef controller) {
    if (!controller) return;
    if (QWidget* widget = controller->view ? controller->view->widget() : nullptr)
        widget->removeEventFilter(controller->watcher.get());
    controller->view.reset();
    delete controller;
    ApplicationOwner::release();
}

ZarvelEngineRef ZarvelViewControllerGetEngine(ZarvelViewControllerRef controller) {
    return controller ? controller->engine.get() : nullptr;
}

ZarvelViewRef ZarvelViewControllerGetView(ZarvelViewControllerRef controller) {
    return controller && controller->view && controller->view->widget() ? &controller->viewRef
                                                                        : nullptr;
}

void ZarvelViewControllerForceRedraw(ZarvelViewControllerRef controller) {
    if (!controller || !controller->view || !controller->view->widget()) return;
    QWidget* view = controller->view->widget();
    // Styles applied and layouts settled now, so that the host's window, shown
    // when the callback runs, draws a whole screen in its first paint. The frame
    // is not drawn here first: into a hidden window it would go to a throwaway
    // image, and the same frame would be drawn twice.
    view->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    controller->engine->firePendingFrameCallback();
}

bool ZarvelViewControllerHandleTopLevelWindowProc(ZarvelViewControllerRef controller, void* hwnd,
                                                  unsigned int message, uintptr_t wparam,
                                                  intptr_t lparam, intptr_t* result) {
    if (!controller || !controller->view) return false;
    return controller->view->handleTopLevelMessage(hwnd, message, wparam, lparam, result);
}

void* ZarvelViewGetNativeWindow(ZarvelViewRef view) {
    return view && view->view ? view->view->nativeWindow() : nullptr;
}

unsigned int ZarvelDesktopGetDpiForMonitor(void* monitor) {
    return EngineView::monitorDpi(monitor);
}

void ZarvelDesktopResyncOutputStreams(void) {
    // The host has reopened the standard streams (a console opened late): the
    // C++ streams follow the C ones again, and nothing buffered is lost.
    std::fflush(stdout);
    std::fflush(stderr);
    std::ios_base::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
}

}  // extern "C"
