#include "app/widgets/dashboard_widgets/feed_categories.h"

namespace zarvel::app {

const QList<Category>& feedCategories() {
    static const QList<Category> categories{
        {QStringLiteral("all"), QStringLiteral("الكل"), QStringLiteral("apps")},
        {QStringLiteral("shop"), QStringLiteral("محلات"), QStringLiteral("storefront")},
        {QStringLiteral("restaurant"), QStringLiteral("مطاعم"), QStringLiteral("restaurant")},
        {QStringLiteral("cafe"), QStringLiteral("كافيهات"), QStringLiteral("local_cafe")},
        {QStringLiteral("pharmacy"), QStringLiteral("صيدليات"), QStringLiteral("local_pharmacy")},
        {QStringLiteral("market"), QStringLiteral("سوبر ماركت"), QStringLiteral("shopping_cart")},
        {QStringLiteral("warehouse"), QStringLiteral("مخازن"), QStringLiteral("warehouse")},
        {QStringLiteral("showroom"), QStringLiteral("صالات عرض"), QStringLiteral("store")},
        {QStringLiteral("office"), QStringLiteral("مكاتب"), QStringLiteral("business_center")},
    };
    return categories;
}

}  // namespace zarvel::app
