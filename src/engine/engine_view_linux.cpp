#include "engine_view.h"

namespace zarvel::engine {

// Nothing native beyond Qt's own window on this platform.
struct EngineView::Native {};

std::unique_ptr<EngineView> EngineView::create(int width, int height) {
    std::unique_ptr<EngineView> view(new EngineView);
    auto* widget = new QWidget;  // owned by this view (deleted in the destructor)
    widget->setObjectName(QStringLiteral("zarvelView"));
    widget->resize(width, height);
    view->widget_ = widget;
    return view;
}

EngineView::~EngineView() {
    delete widget_.data();
}

void* EngineView::nativeWindow() const {
    return widget_.data();
}

bool EngineView::handleTopLevelMessage(void*, unsigned int, std::uintptr_t, std::intptr_t,
                                       std::intptr_t*) {
    // Qt delivers window messages itself on this platform.
    return false;
}

unsigned int EngineView::monitorDpi(void*) {
    return 96;
}

}  // namespace zarvel::engine
