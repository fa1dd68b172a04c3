/*
 * Fills the tab, without margins, with a state stack that starts on loading, in step with the
 * loading flag's initial value.
 */
#include "app/screens/admin/admin_tab.h"

#include <QVBoxLayout>

#include "app/widgets/screen_page.h"
#include "toolkit/ui/feedback/state_stack.h"

namespace zarvel::app {

AdminTab::AdminTab(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    states_ = makeStateStack(this);
    states_->showLoading();
    layout->addWidget(states_);
}

}  // namespace zarvel::app
