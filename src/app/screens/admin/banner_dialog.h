// The dialog that adds a banner: title, short description, picture address,
// the kind of target and, unless the kind is "none", the target's id or full
// address. Nothing is validated; "إضافة" accepts, "إلغاء", Escape or a tap
// outside reject.
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "app/models/banner_item.h"
#include "toolkit/ui/dialogs/modal_dialog.h"

namespace tk {
class Button;
class DropDown;
class TextField;
}  // namespace tk

namespace zarvel::app {

class BannerDialog : public tk::ModalDialog {
    Q_OBJECT
public:
    using Kind = BannerItem::TargetKind;
    // "none" first, then the kinds a banner can open.
    static const QList<Kind>& kinds();

    // The body of the request that adds the banner, every text trimmed.
    static nlohmann::ordered_json requestBody(const QString& title, const QString& subtitle,
                                              const QString& imageUrl, const QString& kind,
                                              const QString& targetValue, int sortOrder);

    explicit BannerDialog(QWidget* anyWidgetInWindow);

    tk::TextField* titleField() const { return title_; }
    tk::TextField* subtitleField() const { return subtitle_; }
    tk::TextField* imageField() const { return image_; }
    tk::DropDown* kindBox() const { return kind_; }
    tk::TextField* valueField() const { return value_; }
    tk::Button* cancelButton() const { return cancel_; }
    tk::Button* addButton() const { return add_; }

    // The chosen kind's key ("none" for an empty pick).
    QString kind() const;
    void setKind(const QString& key);
    // The body for these fields, with `sortOrder`.
    nlohmann::ordered_json body(int sortOrder) const;

private:
    void showKind();

    tk::TextField* title_;
    tk::TextField* subtitle_;
    tk::TextField* image_;
    tk::DropDown* kind_;
    tk::TextField* value_;
    tk::Button* cancel_;
    tk::Button* add_;
};

}  // namespace zarvel::app
