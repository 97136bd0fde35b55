#include "plantdb/demo/CompanyLogo.h"

#include <cstdint>

namespace plantdb::demo {
namespace {

struct Rgb {
    std::uint8_t red, green, blue;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kNavy{0, 32, 96};
constexpr Rgb kRed{192, 16, 32};
constexpr Rgb kGreen{0, 112, 48};

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
// 120 pixels of 3 bytes are 360 bytes, already a multiple of 4, so rows need no padding.
constexpr int kRowSize = kLogoWidth * 3;
static_assert(kRowSize % 4 == 0);
constexpr int kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr int kFileSize = kPixelOffset + kRowSize * kLogoHeight;

// x and y count from the top-left corner, as the mark is drawn.
Rgb pixelAt(int x, int y) {
    const bool frame = x < 3 || y < 3 || x >= kLogoWidth - 3 || y >= kLogoHeight - 3;
    if (frame) {
        return kNavy;
    }
    const int dx = x - 30;
    const int dy = y - 30;
    if (dx * dx + dy * dy <= 18 * 18) {
        return kRed;
    }
    const bool barColumn = x >= 56 && x < 110;
    const bool barRow = (y >= 14 && y < 20) || (y >= 27 && y < 33) || (y >= 40 && y < 46);
    return barColumn && barRow ? kGreen : kWhite;
}

void putLittleEndian(Blob& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

Blob companyLogoBitmap() {
    Blob bmp;
    bmp.reserve(kFileSize);
    bmp.push_back('B');
    bmp.push_back('M');
    putLittleEndian(bmp, kFileSize, 4);
    putLittleEndian(bmp, 0, 4);  // reserved
    putLittleEndian(bmp, kPixelOffset, 4);

    putLittleEndian(bmp, kInfoHeaderSize, 4);
    putLittleEndian(bmp, kLogoWidth, 4);
    putLittleEndian(bmp, kLogoHeight, 4);  // positive height: the first stored row is the bottom one
    putLittleEndian(bmp, 1, 2);            // planes
    putLittleEndian(bmp, 24, 2);           // bits per pixel
    putLittleEndian(bmp, 0, 4);            // uncompressed
    putLittleEndian(bmp, kRowSize * kLogoHeight, 4);
    putLittleEndian(bmp, 2835, 4);  // 72 dots per inch, in dots per metre
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 0, 4);  // no palette
    putLittleEndian(bmp, 0, 4);

    for (int y = kLogoHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            const Rgb colour = pixelAt(x, y);
            bmp.push_back(colour.blue);
            bmp.push_back(colour.green);
            bmp.push_back(colour.red);
        }
    }
    return bmp;
}

}  // namespace plantdb::demo
