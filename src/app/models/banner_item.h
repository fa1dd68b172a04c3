// One advertising banner as the administration list returns it. Unlike AdBanner
// it keeps the picture address exactly as stored and knows its id and state.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <nlohmann/json.hpp>
#include "toolkit/core/translated_text.h"

namespace zarvel::app {

struct BannerItem {
    // A kind of target: its key, sent as "target_type", and its label.
    struct TargetKind {
        QString key;
        tk::TranslatedText label;
    };
    // "none" first, then the kinds a banner can open.
    static const QList<TargetKind>& targetKinds();

    QString id;  // any JSON value in text form
    QString title;
    std::optional<QString> imageUrl;  // as stored: an absolute address or "/media/..."
    QString targetType = QStringLiteral("none");
    std::optional<QString> targetValue;  // any JSON value in text form
    bool active = false;                 // only a JSON true is on

    // "subtitle" (text) and "sort_order" (a number) are checked but not kept.
    // Throws RecordError when "title", "subtitle", "target_type" or "sort_order"
    // holds a value of the wrong kind.
    static BannerItem fromJson(const nlohmann::json& json);
    // The object elements of a reply's "data" list, in order (see AdminBooking).
    static QList<BannerItem> listFromReply(const nlohmann::json& reply);

    // The kind's label ("محطة"; an unknown kind as it is), the value shown
    // beside it (none for "none" or an empty value), and both: "محطة: 12",
    // "بدون رابط".
    QString targetLabel() const;
    std::optional<QString> shownTargetValue() const;
    QString targetLine() const;
    // Where the thumbnail loads from: an address beginning with "http" unchanged,
    // a site-relative path under `siteRoot`; empty when there is no picture.
    QString thumbnailUrl(const QString& siteRoot) const;
};

}  // namespace zarvel::app
