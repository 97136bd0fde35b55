// The demo company's logo: a small Windows bitmap drawn in code, so the demo carries no image file.
#pragma once

#include "plantdb/Value.h"

namespace plantdb::demo {

inline constexpr int kLogoWidth = 120;
inline constexpr int kLogoHeight = 60;

// A complete 24-bit BMP file (uncompressed, bottom-up rows): a navy frame, a red disc and three
// green bars on white.
Blob companyLogoBitmap();

}  // namespace plantdb::demo
