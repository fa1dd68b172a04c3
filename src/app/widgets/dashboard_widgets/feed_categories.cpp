/*
 * Holds the fixed list of feed categories, each with a key, a translatable label and an icon name.
 * The list is built on the first call and shared by reference afterwards.
 */
#include "app/widgets/dashboard_widgets/feed_categories.h"

namespace zarvel::app {

// The returned reference stays valid until the program's static objects are destroyed.
// CategoryChips compares keys for selection and lookup, so each key here must stay unique.
const QList<Category>& feedCategories() {
    // QT_TRANSLATE_NOOP only marks a label for the translation tools and yields the source text
    // unchanged. Its context must match the string beside it, or the lookup would miss the
    // translation.
    static const QList<Category> categories{
        {QStringLiteral("all"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "الكل")},
         QStringLiteral("apps")},
        {QStringLiteral("shop"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "محلات")},
         QStringLiteral("storefront")},
        {QStringLiteral("restaurant"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "مطاعم")},
         QStringLiteral("restaurant")},
        {QStringLiteral("cafe"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "كافيهات")},
         QStringLiteral("local_cafe")},
        {QStringLiteral("pharmacy"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "صيدليات")},
         QStringLiteral("local_pharmacy")},
        {QStringLiteral("market"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "سوبر ماركت")},
         QStringLiteral("shopping_cart")},
        {QStringLiteral("warehouse"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "مخازن")},
         QStringLiteral("warehouse")},
        {QStringLiteral("showroom"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "صالات عرض")},
         QStringLiteral("store")},
        {QStringLiteral("office"),
         {"FeedCategories", QT_TRANSLATE_NOOP("FeedCategories", "مكاتب")},
         QStringLiteral("business_center")},
    };
    return categories;
}

}  // namespace zarvel::app
