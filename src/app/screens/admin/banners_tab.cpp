/*
 * Loads the banners from the backend, shows them in a virtual list and sends changes back. Each
 * load runs from _load through the reply to render, which picks the loading, empty or content
 * state from the loading flag and the records. Toggling, deleting and adding do not touch the
 * records; a successful reply starts a new load, so the list shows what the backend returned.
 * Replies are ignored once the tab has been discarded. The records live in Rows, which the list
 * owns and the tab reaches through rows_.
 */
#include "app/screens/admin/banners_tab.h"
#include "app/theme/app_metrics.h"

#include <QCoreApplication>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

#include "app/config/config.h"
#include "app/screens/admin/banner_dialog.h"
#include "app/screens/admin/banner_row.h"
#include "app/services/api_service.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "toolkit/ui/controls/floating_button.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/virtual_list.h"
#include "toolkit/ui/paint/icon.h"

namespace zarvel::app {
namespace {

// Room under the last row so the floating button never hides it.
constexpr int kUnderLastRow = 96;

// Percent-encoding keeps the id within one path segment: "a/b" becomes "a%2Fb". The encoded bytes
// are plain ASCII, so fromLatin1 loses nothing.
QString bannerPath(const BannerItem& item) {
    return QStringLiteral("admin/app-banners/") +
           QString::fromLatin1(QUrl::toPercentEncoding(item.id));
}

}  // namespace

// The banners as the list's records, one row each; every row is as tall as its
// thumbnail makes it, measured once per width on one row kept for measuring.
// The records live here, with the list that reads them, and are replaced
// together with telling it.
class BannersTab::Rows final : public tk::ListRows {
public:
    explicit Rows(BannersTab* tab) : tab_(tab) {}

    // After this is replaced, the list must get recordsChanged() before it asks for rows again,
    // because the index lookups below do not check their range.
    QList<BannerItem> items;

    int count() const override { return int(items.size()); }
    QString key(int index) const override { return items[index].id; }
    // The index is ignored because height depends on width alone. Calls with widths 360, 360 and
    // 400 measure, reuse, then measure again. If a row's height came to depend on its banner, this
    // single cached value would no longer do.
    int rowHeight(int, int width) const override {
        if (width == measuredWidth_) return height_;
        // The measuring row is never shown, so its empty callbacks are never called.
        if (!measurer_)
            measurer_ = std::make_unique<BannerRow>(BannerItem{}, QString(), nullptr, nullptr);
        // A widget is normally polished when first shown; this one never is, so its style has to
        // be applied before its size is read.
        measurer_->ensurePolished();
        measuredWidth_ = width;
        height_ = measurer_->hasHeightForWidth() ? measurer_->heightForWidth(width)
                                                 : measurer_->sizeHint().height();
        return height_;
    }
    // Rows start blank and get their banner in bindRow. The callbacks capture only the tab and
    // receive the banner from the row, so a row can be bound to another banner without being
    // connected again.
    QWidget* createRow() override {
        return new BannerRow(
            BannerItem{}, Config::current().siteRoot,
            [tab = tab_](const BannerItem& b, bool on) { tab->_toggle(b, on); },
            [tab = tab_](const BannerItem& b) { tab->_delete(b); });
    }
    bool bindRow(QWidget* row, int index) override {
        // The cast holds because the list gets its rows from createRow, which makes nothing but
        // BannerRow.
        return static_cast<BannerRow*>(row)->setItem(items.at(index));
    }
    QString accessibleName(int index) const override { return items[index].title; }
    QString accessibleDescription(int index) const override { return items[index].targetLine(); }

private:
    BannersTab* tab_;
    mutable std::unique_ptr<BannerRow> measurer_;
    mutable int measuredWidth_ = -1;
    mutable int height_ = 0;
};

BannersTab::BannersTab(QWidget* parent) : AdminTab(parent) {
    setObjectName(QStringLiteral("BannersTab"));

    list_ = makeListView(AppSpacing::lg, kUnderLastRow);
    list_->setAccessibleName(QCoreApplication::translate("BannersTab", "الإعلانات"));
    auto rows = std::make_unique<Rows>(this);
    // Taken before the move: the list becomes the owner, and rows_ stays valid only as long as the
    // list keeps these rows.
    rows_ = rows.get();
    list_->setRows(std::move(rows));
    pull_ = new tk::PullToRefresh(list_, AppStyles::pullToRefresh());
    connect(pull_, &tk::PullToRefresh::refreshRequested, this, [this](tk::RefreshDone done) {
        // The ring replaces the list while the load runs.
        done();
        _load();
    });
    states()->setContent(pull_);

    // A child of the tab itself, outside the layout, so it floats above the state stack;
    // resizeEvent places it.
    add_ = new tk::FloatingButton(AppStyles::extendedFloatingButton(), QStringLiteral("add"),
                                  QCoreApplication::translate("BannersTab", "إعلان جديد"), this);
    connect(add_, &tk::FloatingButton::clicked, this, [this] { _addDialog(); });

    // Has to come last: render() uses add_ at once, and the reply uses rows_ and list_.
    _load();
}

const QList<BannerItem>& BannersTab::items() const {
    return rows_->items;
}

QList<BannerRow*> BannersTab::rows() const {
    QList<BannerRow*> rows;
    for (QWidget* row : list_->builtRows()) rows.append(static_cast<BannerRow*>(row));
    return rows;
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
                                       // get() throws for a failed reply, and the assignment
                                       // happens only after the whole list has been parsed, so a
                                       // failure on either side leaves items untouched.
                                       rows_->items = BannerItem::listFromReply(reply.get());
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
    // Only the flag is sent; the banner's other fields are not part of the request.
    body["active"] = active;
    ApiService::instance().put(bannerPath(item), body, this,
                               [this](tk::Result<nlohmann::json> r) { afterChange(std::move(r)); });
}

void BannersTab::_delete(const BannerItem& item) {
    // A delete replies with Result<void>, which afterChange cannot take, so the same test is
    // written out here.
    ApiService::instance().del(bannerPath(item), this, [this](tk::Result<void> reply) {
        if (isStillShown() && reply.ok()) _load();
    });
}

BannerDialog* BannersTab::_addDialog() {
    auto* dialog = new BannerDialog(this);
    // The answer arrives through this signal, connected before the dialog opens. The fields and
    // the row count are read on acceptance: with three banners loaded by then, sort_order is 3,
    // even if the count was different when the dialog opened.
    connect(dialog, &BannerDialog::accepted, this, [this, dialog] {
        // The new banner goes after the rows shown when the dialog closed.
        ApiService::instance().post(
            QStringLiteral("admin/app-banners"), dialog->body(static_cast<int>(items().size())),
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
    // Told even when there are no records, so the list also drops rows it built for earlier ones.
    list_->recordsChanged();
    if (items().isEmpty()) {
        states()->showEmpty(
            QStringLiteral("campaign"),
            QCoreApplication::translate("BannersTab", "لا توجد إعلانات — أضف أول إعلان"));
    } else {
        states()->showContent();
    }
    // The button and the state stack are siblings, so raising it keeps it above whichever state
    // was just shown.
    add_->raise();
}

void BannersTab::resizeEvent(QResizeEvent* event) {
    AdminTab::resizeEvent(event);
    // No layout manages the button, so it is placed again from the tab's new size on each resize.
    add_->placeAtBottomEnd(rect(), AppSpacing::lg);
}

}  // namespace zarvel::app
