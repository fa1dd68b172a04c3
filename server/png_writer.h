#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zs {

// Writes an 8-bit RGB image (rows top to bottom, 3 bytes a pixel) as PNG.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace zs
