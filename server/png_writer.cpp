/*
 * Encodes RGB pixels as a PNG assembled wholly in memory, then written to disk. writePng prefixes
 * each row with a filter byte, compresses the rows into one zlib stream, and wraps header, pixels
 * and end marker with chunk, which uses put32 for its numbers. Failures return false.
 */
#include "png_writer.h"

#include <zlib.h>

#include <fstream>

namespace zs {

namespace {

// PNG stores integers with the high byte first, whatever the machine's own order.
void put32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The length counts only the data, while the CRC also covers the type, hence a start taken after
// the length. An empty chunk still gets a CRC over its four type bytes.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                           static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
    const size_t stride = static_cast<size_t>(width) * 3;
    // The exact size match keeps the row copies in bounds: a 2 by 2 image needs 12 bytes and
    // becomes 14 with its filter bytes.
    if (width <= 0 || height <= 0 || rgb.size() != stride * static_cast<size_t>(height))
        return false;

    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgb.begin() + static_cast<long>(y * stride),
                   rgb.begin() + static_cast<long>((y + 1) * stride));
    }
    // This starts as the worst-case size; compress2 overwrites it with the real length, to which
    // the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
                  static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed because the literal contains zero bytes, which would otherwise
    // end the string early.
    header += std::string("\x08\x02\x00\x00\x00",
                          5);  // 8-bit, truecolour, deflate, adaptive, no interlace

    std::string out("\x89PNG\r\n\x1a\n", 8);
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});

    // The inner scope closes the stream before the rename puts the finished file under its final
    // name.
    const std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size()))) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace zs
