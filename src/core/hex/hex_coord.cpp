#include "core/hex_coord.hpp"

#include "core/format.hpp"

namespace quillon {

std::string HexCoord::to_string() const { return format("(%d, %d)", q, r); }

}  // namespace quillon
