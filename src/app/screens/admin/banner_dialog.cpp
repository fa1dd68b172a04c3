/*
 * Collects a new banner's fields and turns them into a JSON request body; sending it is left to
 * the code that opened the dialog. The constructor builds the fields and lists the target kinds in
 * a drop-down, whose choice runs showKind to show, hide and relabel the value field. body() reads
 * the widgets and passes their text to the static requestBody, which works without a dialog.
 */
#include "app/screens/admin/banner_dialog.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "app/theme/app_styles.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/drop_down.h"
#include "toolkit/ui/controls/text_field.h"

namespace zarvel::app {
namespace {

tk::TextField* field(const QString& label, const QString& objectName) {
    auto* f = new tk::TextField(AppStyles::textField());
    f->setObjectName(objectName);
    f->setLabel(label);
    return f;
}

// Strips white space at both ends only, so "  Big  sale " becomes "Big  sale". toStdString yields
// UTF-8, the encoding nlohmann::json expects in its strings.
std::string trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

}  // namespace

const QList<BannerDialog::Kind>& BannerDialog::kinds() {
    return BannerItem::targetKinds();
}

nlohmann::ordered_json BannerDialog::requestBody(const QString& title, const QString& subtitle,
                                                 const QString& imageUrl, const QString& kind,
                                                 const QString& targetValue, int sortOrder) {
    // ordered_json keeps the keys in the order they are added here. Every key is present, with an
    // empty string for a field left blank, and a new banner starts out active.
    nlohmann::ordered_json body;
    body["title"] = trimmed(title);
    body["subtitle"] = trimmed(subtitle);
    body["image_url"] = trimmed(imageUrl);
    body["target_type"] = kind.toStdString();
    body["target_value"] = trimmed(targetValue);
    body["sort_order"] = sortOrder;
    body["active"] = true;
    return body;
}

BannerDialog::BannerDialog(QWidget* anyWidgetInWindow)
    : tk::ModalDialog(AppStyles::dialog(),
                      QCoreApplication::translate("BannerDialog", "إعلان جديد"),
                      anyWidgetInWindow) {
    setObjectName(QStringLiteral("BannerDialog"));
    title_ =
        field(QCoreApplication::translate("BannerDialog", "العنوان *"), QStringLiteral("title"));
    subtitle_ =
        field(QCoreApplication::translate("BannerDialog", "وصف مختصر"), QStringLiteral("subtitle"));
    image_ = field(QCoreApplication::translate("BannerDialog", "رابط الصورة"),
                   QStringLiteral("imageUrl"));
    image_->setHint(QCoreApplication::translate("BannerDialog", "https://... أو /media/..."));
    image_->setInputHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    kind_ = new tk::DropDown(AppStyles::dropDown(),
                             QCoreApplication::translate("BannerDialog", "نوع الهدف"));
    kind_->setObjectName(QStringLiteral("kind"));
    // The label is what the user sees, and the key travels with it as item data. kind() and
    // setKind() work on the key, so translating a label does not change the request.
    for (const Kind& kind : kinds()) kind_->addItem(kind.label, kind.key);
    value_ = field(QString(), QStringLiteral("targetValue"));
    // This one field takes either an id or a full address, so the keyboard is not limited to URL
    // characters as it is for the picture.
    value_->setInputHints(Qt::ImhNoAutoUppercase);
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(subtitle_),
                       static_cast<QWidget*>(image_), static_cast<QWidget*>(kind_),
                       static_cast<QWidget*>(value_)})
        contentLayout()->addWidget(w);
    contentLayout()->addStretch(1);

    cancel_ = new tk::Button(AppStyles::textButton(),
                             QCoreApplication::translate("BannerDialog", "إلغاء"));
    add_ = new tk::Button(AppStyles::compactPrimaryButton(),
                          QCoreApplication::translate("BannerDialog", "إضافة"));
    addAction(cancel_, Rejected);
    addAction(add_, Accepted);

    // Connected only now because adding the first item to an empty combo box already changes its
    // index, at a point where value_ does not exist yet. The direct call then sets up the value
    // field for the initial kind.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { showKind(); });
    showKind();
}

QString BannerDialog::kind() const {
    // With nothing selected, currentData() is an invalid QVariant, which converts to an empty
    // string and so falls back to "none".
    const QString key = kind_->currentData().toString();
    return key.isEmpty() ? QStringLiteral("none") : key;
}

void BannerDialog::setKind(const QString& key) {
    // findData returns -1 for an unknown key; max(0, -1) = 0 then selects the first kind instead
    // of clearing the selection.
    kind_->setCurrentIndex(std::max(0, kind_->findData(key)));
}

void BannerDialog::showKind() {
    const QString key = kind();
    // Hiding the field does not clear it, so text typed for one kind is still there after
    // switching to another.
    value_->setVisible(key != QLatin1String("none"));
    value_->setLabel(key == QLatin1String("url")
                         ? QCoreApplication::translate("BannerDialog", "الرابط الكامل")
                         : QCoreApplication::translate("BannerDialog", "المعرّف (ID)"));
}

nlohmann::ordered_json BannerDialog::body(int sortOrder) const {
    return requestBody(title_->text(), subtitle_->text(), image_->text(), kind(), value_->text(),
                       sortOrder);
}

}  // namespace zarvel::app
