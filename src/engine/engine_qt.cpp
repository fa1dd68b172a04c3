// The engine on Qt: loads the application module, gives it a view widget to draw
// into, tells the host when the first frame is ready, and keeps the registrars of
// the platform services.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLibrary>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zarvel/engine.h"
#include "zarvel/module.h"

struct ZarvelRegistrarOpaque {
    std::string name;
    void* service = nullptr;
    void (*destroy)(void*) = nullptr;
    ~ZarvelRegistrarOpaque() {
        if (service && destroy) destroy(service);
    }
};

struct ZarvelViewOpaque {
    QPointer<QWidget> widget;
};

namespace {

void reportFailure(const QString& what) {
    std::fprintf(stderr, "zarvel: %s\n", what.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString resolvePath(const char* path) {
    const QString text = QString::fromUtf8(path ? path : "");
    if (text.isEmpty() || QFileInfo(text).isAbsolute()) return text;
    return QDir(QCoreApplication::applicationDirPath()).filePath(text);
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
    ZarvelViewOpaque view;
    std::unique_ptr<FrameWatcher> watcher;
};

bool FrameWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) engine_->firePendingFrameCallback();
    return QObject::eventFilter(watched, event);
}

extern "C" {

ZarvelEngineRef ZarvelEngineCreate(const ZarvelEngineProperties* project) {
    if (!project) return nullptr;
    auto engine = std::make_unique<ZarvelEngineOpaque>();
    engine->assetsPath = resolvePath(project->assets_path);
    engine->modulePath = resolvePath(project->module_path);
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
    if (!qApp) {
        reportFailure(QStringLiteral("no application object: the view cannot be created"));
        return nullptr;
    }
    // The module stays loaded for the life of the process: its widgets and
    // static objects may outlive the controller until the event loop ends.
    QLibrary module(engine->modulePath);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!QFileInfo::exists(engine->modulePath)) {
        reportFailure(
            QStringLiteral("the application module is missing: %1").arg(engine->modulePath));
        return nullptr;
    }
    if (!module.load()) {
        reportFailure(QStringLiteral("cannot load the application module %1: %2")
                          .arg(engine->modulePath, module.errorString()));
        return nullptr;
    }
    auto entry = reinterpret_cast<ZarvelModuleEntry>(module.resolve(ZARVEL_MODULE_ENTRY_SYMBOL));
    if (!entry) {
        reportFailure(QStringLiteral("the application module %1 has no entry point %2")
                          .arg(engine->modulePath, QLatin1String(ZARVEL_MODULE_ENTRY_SYMBOL)));
        return nullptr;
    }

    auto controller = std::make_unique<ZarvelViewControllerOpaque>();
    controller->engine.reset(engine);
    engine->controlled = true;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("zarvelView"));
    view->resize(width, height);
    controller->view.widget = view;
    controller->watcher = std::make_unique<FrameWatcher>(engine);
    view->installEventFilter(controller->watcher.get());

    const QByteArray assets = engine->assetsPath.toUtf8();
    ZarvelModuleContext context{};
    context.argc = static_cast<int>(engine->argv.size());
    context.argv = engine->argv.empty() ? nullptr : engine->argv.data();
    context.assets_path = assets.constData();
    context.view = view;
    context.engine = engine;
    context.lookup_service = &lookupService;
    if (entry(&context) != 0) {
        reportFailure(
            QStringLiteral("the application module %1 failed to start").arg(engine->modulePath));
        delete view;
        controller->engine.release();
        engine->controlled = false;
        return nullptr;
    }
    return controller.release();
}

void ZarvelViewControllerDestroy(ZarvelViewControllerRef controller) {
    if (!controller) return;
    if (controller->view.widget) {
        controller->view.widget->removeEventFilter(controller->watcher.get());
        delete controller->view.widget.data();
    }
    delete controller;
}

ZarvelEngineRef ZarvelViewControllerGetEngine(ZarvelViewControllerRef controller) {
    return controller ? controller->engine.get() : nullptr;
}

ZarvelViewRef ZarvelViewControllerGetView(ZarvelViewControllerRef controller) {
    return controller && controller->view.widget ? &controller->view : nullptr;
}

void ZarvelViewControllerForceRedraw(ZarvelViewControllerRef controller) {
    if (!controller || !controller->view.widget) return;
    QWidget* view = controller->view.widget;
    // Render one frame now, also while the window is still hidden, so that the
    // host can show a finished first screen.
    view->ensurePolished();
    QPixmap frame(view->size().expandedTo(QSize(1, 1)));
    view->render(&frame);
    controller->engine->firePendingFrameCallback();
}

bool ZarvelViewControllerHandleTopLevelWindowProc(ZarvelViewControllerRef, void*, unsigned int,
                                                  uintptr_t, intptr_t, intptr_t*) {
    // Qt delivers window messages itself on this platform.
    return false;
}

void* ZarvelViewGetNativeWindow(ZarvelViewRef view) {
    return view ? static_cast<void*>(view->widget.data()) : nullptr;
}

unsigned int ZarvelDesktopGetDpiForMonitor(void*) {
    return 96;
}

void ZarvelDesktopResyncOutputStreams(void) {
    std::fflush(stdout);
}

}  // extern "C"
