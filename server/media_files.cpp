/*
 * Answers a media request with one picture read whole into memory. The segments are checked and
 * joined to the folder, the last one's extension picks the content type, and only then is the file
 * opened. Every failure gives the same 404, so the reply does not tell a bad name from a missing
 * file.
 */
#include "media_files.h"

#include "http_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace zs {

namespace {

// Larger than any picture the server writes; a file past it is not ours.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;

const char* pictureType(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    std::string ext(name.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "webp") return "image/webp";
    return nullptr;
}

bool plainSegment(const std::string& s) {
    // Refusing a leading dot covers "." and ".." as well as hidden files.
    if (s.empty() || s.front() == '.') return false;
    return s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
           !http::hasControlBytes(s);
}

void notFound(http::Response& res) {
    http::sendError(res, 404, http::msg::kNotFound);
}

}  // namespace

void serveMedia(const std::string& mediaDir, const std::vector<std::string>& segments,
                http::Response& res) {
    std::string path = mediaDir;
    for (const std::string& s : segments) {
        if (!plainSegment(s)) return notFound(res);
        path += '/';
        path += s;
    }
    // SEGMENTS must hold at least one entry, because back() on an empty vector is undefined.
    const char* type = pictureType(segments.back());
    if (!type) return notFound(res);

    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return notFound(res);
    struct stat st {};
    std::string body;
    // The checks look at the open descriptor, not the path, so they describe the very file that is
    // read even if the name is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes;
    if (ok) {
        body.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (ok && got < body.size()) {
            const ssize_t n = ::read(fd, body.data() + got, body.size() - got);
            // A read may return less than asked, hence the loop. Zero here means the file ended
            // before its measured size, and the request fails rather than send a short picture.
            if (n <= 0)
                ok = false;
            else
                got += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    if (!ok) return notFound(res);
    res.status = 200;
    res.body = std::move(body);
    res.headers.set("Content-Type", type);
    res.headers.set("Cache-Control", "public, max-age=3600");
}

}  // namespace zs
