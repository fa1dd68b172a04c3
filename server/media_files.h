#pragma once
// Pictures under /media/, read from the data folder's media/. Only picture
// files by their own names: no hidden or parent segments, no links, and a
// type from a short list of picture kinds, never guessed.
#include "http_message.h"

#include <string>

namespace zs {

// SEGMENTS are the decoded path segments after "/media/".
void serveMedia(const std::string& mediaDir, const std::vector<std::string>& segments,
                http::Response& res);

}  // namespace zs
