#include "app/screens/admin/banners_tab.h"
#include "app/theme/app_metrics.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "app/config/config.h"
#include "app/screens/admin/banner_dialog.h"
#include "app/screens/admin/banner_row.h"
#include "app/services/api_service.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/floating_button.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {
namespace {

// Room under the last row so the floating button never hides it.
constexpr int kUnderLastRow = 96;

QString bannerPath(const BannerItem& item) {
    return QStringLiteral("admin/app-banners/") +
           QString::fromLatin1(QUrl::toPercentEncoding(item.id));
}

QScrollArea* plainScroll() {
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(QCoreApplication::translate("BannersTab", "الإعلانات"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

}  // namespace

BannersTab::BannersTab(QWidget* parent) : AdminTab(parent) {
    setObjectName(QStringLiteral("BannersTab"));

    auto* listScroll = plainScroll();
    auto* listContent = new QWidget;
    auto* listColumn = new QVBoxLayout(listContent);
    listColumn->setContentsMargins(0, 0, 0, 0);
    list_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(list_);
    rowsLayout_->setContentsMargins(AppSpacing::pageInset, AppSpacing::lg, AppSpacing::pageInset,
                                    kUnderLastRow);
    rowsLayout_->setSpacing(AppSpacing::listGap);
    listColumn->addWidget(tk::centredColumn(list_, AppWidth::column));
    listColumn->addStretch(1);
    listScroll->setWidget(listContent);
    pull_ = new tk::PullToRefresh(listScroll, AppStyles::pullToRefresh());
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, [this](tk::RefreshDone done) {
        // The ring replaces the list while the load runs.
        done();
        _load();
    });
    states()->setContent(pull_);

    add_ = new tk::FloatingButton(AppStyles::extendedFloatingButton(), QStringLiteral("add"),
                                  QCoreApplication::translate("BannersTab", "إعلان جديد"), this);
    connect(add_, &tk::FloatingButton::clicked, this, [this] { _addDialog(); });

    _load();
}

QList<BannerRow*> BannersTab::rows() const {
    return list_->findChildren<BannerRow*>(QString(), Qt::FindDirectChildrenOnly);
}

bool BannersTab::isEmptyShown() const {
    return !isLoading() && states()->state() == tk::StateStack::State::empty;
}

void BannersTab::_load() {
    setLoading(true);
    render();
    ApiService::instance().get(QStringLiteral("admin/app-banners"), this,
                               [this](tk::Result<nlohmann::json> reply) {
                                   if (!isStillShown()) return;
                                   try {
                                       items_ = BannerItem::listFromReply(reply.get());
                                   } catch (...) {
                                       // Silent: the previous rows stay.
                                   }
                                   setLoading(false);
                                   render();
                               });
}

void BannersTab::afterChange(tk::Result<nlohmann::json> reply) {
    // Failures are silent and leave the list as it is.
    if (isStillShown() && reply.ok()) _load();
}

void BannersTab::_toggle(const BannerItem& item, bool active) {
    ApiService::Body body;
    body["active"] = active;
    ApiService::instance().put(bannerPath(item), body, this,
                               [this](tk::Result<nlohmann::json> r) { afterChange(std::move(r)); });
}

void BannersTab::_delete(const BannerItem& item) {
    ApiService::instance().del(bannerPath(item), this, [this](tk::Result<void> reply) {
        if (isStillShown() && reply.ok()) _load();
    });
}

BannerDialog* BannersTab::_addDialog() {
    auto* dialog = new BannerDialog(this);
    connect(dialog, &BannerDialog::accepted, this, [this, dialog] {
        // The new banner goes after the rows shown when the dialog closed.
        ApiService::instance().post(
            QStringLiteral("admin/app-banners"), dialog->body(static_cast<int>(items_.size())),
            this, [this](tk::Result<nlohmann::json> r) { afterChange(std::move(r)); });
    });
    dialog->open();
    return dialog;
}

void BannersTab::render() {
    add_->setVisible(!isLoading());
    if (isLoading()) {
        states()->showLoading();
        return;
    }
    for (BannerRow* row : rows()) delete row;
    const QString siteRoot = Config::current().siteRoot;
    for (const BannerItem& item : items_) {
        rowsLayout_->addWidget(new BannerRow(
            item, siteRoot, [this](const BannerItem& b, bool on) { _toggle(b, on); },
            [this](const BannerItem& b) { _delete(b); }));
    }
    if (items_.isEmpty()) {
        states()->showEmpty(
            QStringLiteral("campaign"),
            QCoreApplication::translate("BannersTab", "لا توجد إعلانات — أضف أول إعلان"));
    } else {
        states()->showContent();
    }
    add_->raise();
}

void BannersTab::resizeEvent(QResizeEvent* event) {
    AdminTab::resizeEvent(event);
    add_->placeAtBottomEnd(rect(), AppSpacing::lg);
}

}  // namespace zarvel::app
