/*
 * Reads the administration's banners and words them for display. listFromReply runs fromJson on
 * the objects the envelope rules pass, so one banner that throws ends the whole read. The wording
 * methods build on each other: targetLine joins targetLabel, looked up in targetKinds, with
 * shownTargetValue.
 */
#include "app/models/banner_item.h"

#include "app/models/data_envelope.h"
#include "app/models/json_read.h"
#include "app/models/record_error.h"

namespace zarvel::app {

using namespace json_read;

BannerItem BannerItem::fromJson(const nlohmann::json& json) {
    if (!json.is_object())
        throw RecordError(std::string("a banner must be an object, not ") + json.type_name());
    // These two calls matter for their throw alone; without them a banner with a wrong subtitle or
    // sort_order would be accepted.
    text(json, "subtitle");
    real(json, "sort_order");
    BannerItem b;
    b.id = anyText(json, "id");
    b.title = text(json, "title");
    b.imageUrl = optionalAnyText(json, "image_url");
    b.targetType = text(json, "target_type", QStringLiteral("none"));
    b.targetValue = optionalAnyText(json, "target_value");
    // Tested by hand because a wrong kind must not throw here: 1, "true" and an absent key all
    // read as off.
    const nlohmann::json* active = find(json, "active");
    b.active = active && active->is_boolean() && active->get<bool>();
    return b;
}

QList<BannerItem> BannerItem::listFromReply(const nlohmann::json& reply) {
    QList<BannerItem> items;
    for (const nlohmann::json* element : envelope::list(reply, envelope::kAdministration))
        items.append(fromJson(*element));
    return items;
}

const QList<BannerItem::TargetKind>& BannerItem::targetKinds() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // QT_TRANSLATE_NOOP only marks the text for extraction and translates nothing here.
    static const QList<TargetKind> list{
        {QStringLiteral("none"), {"BannerItem", QT_TRANSLATE_NOOP("BannerItem", "بدون رابط")}},
        {QStringLiteral("station"), {"BannerItem", QT_TRANSLATE_NOOP("BannerItem", "محطة")}},
        {QStringLiteral("property"), {"BannerItem", QT_TRANSLATE_NOOP("BannerItem", "وحدة")}},
        {QStringLiteral("news"), {"BannerItem", QT_TRANSLATE_NOOP("BannerItem", "خبر")}},
        {QStringLiteral("url"), {"BannerItem", QT_TRANSLATE_NOOP("BannerItem", "رابط خارجي")}},
    };
    return list;
}

QString BannerItem::targetLabel() const {
    for (const TargetKind& known : targetKinds())
        if (known.key == targetType) return known.label;
    return targetType;
}

std::optional<QString> BannerItem::shownTargetValue() const {
    // The kind "none" wins over a stored value: with "12" beside it there is still no value, and
    // targetLine shows the label alone.
    if (targetType == QLatin1String("none") || !targetValue || targetValue->isEmpty()) return {};
    return targetValue;
}

QString BannerItem::targetLine() const {
    const auto value = shownTargetValue();
    return value ? targetLabel() + QStringLiteral(": ") + *value : targetLabel();
}

QString BannerItem::thumbnailUrl(const QString& siteRoot) const {
    if (!imageUrl || imageUrl->isEmpty()) return {};
    if (imageUrl->startsWith(QLatin1String("http"))) return *imageUrl;
    // "/media/b.png" under "https://host/" is "https://host/media/b.png", not "//media".
    QString path = *imageUrl;
    if (siteRoot.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    return siteRoot + path;
}

}  // namespace zarvel::app
