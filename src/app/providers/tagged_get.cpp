/*
 * Picks the tag that taggedGet compares with the shown value's tag to recognise an unchanged
 * reply.
 */
#include "app/providers/tagged_get.h"

namespace zarvel::app {

QByteArray replyTag(const tk::Result<tk::net::HttpResponse>& reply) {
    if (!reply.ok()) return {};
    const tk::net::HttpResponse& response = reply.get();
    return response.entityTag.isEmpty() ? tk::net::bodyTag(response.body) : response.entityTag;
}

}  // namespace zarvel::app
