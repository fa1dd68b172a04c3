/*
 * Looks a non-empty value up in a hash set and returns the stored equal, adding it when new.
 */
#include "app/models/text_pool.h"

namespace zarvel::app {

QString TextPool::intern(const QString& text) {
    if (text.isEmpty()) return text;
    if (const auto it = texts_.constFind(text); it != texts_.constEnd()) return *it;
    texts_.insert(text);
    return text;
}

QStringList TextPool::intern(const QStringList& texts) {
    if (texts.isEmpty()) return texts;
    if (const auto it = lists_.constFind(texts); it != lists_.constEnd()) return *it;
    QStringList items;
    items.reserve(texts.size());
    // Pooling item by item lets lists that differ still share their common texts.
    for (const QString& text : texts) items.append(intern(text));
    lists_.insert(items);
    return items;
}

}  // namespace zarvel::app
