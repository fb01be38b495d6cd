#pragma once
// The five faces of the interface font.

namespace quillon {

enum class FontFace { REGULAR = 0, BOLD = 1, ITALIC = 2, BOLD_ITALIC = 3, MONO = 4 };

}  // namespace quillon
