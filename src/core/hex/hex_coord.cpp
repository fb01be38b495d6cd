/*
 * Writes a coordinate as text through the printf-style helper.
 */
#include "core/hex/hex_coord.hpp"

#include "core/base/format.hpp"

namespace quillon {

std::string HexCoord::to_string() const { return format("(%d, %d)", q, r); }

}  // namespace quillon
