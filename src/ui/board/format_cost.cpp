#include "ui/board/format_cost.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillon {

std::string format_cost(double cost) {
  if (std::isnan(cost)) return "?";
  if (std::isinf(cost)) return cost > 0 ? "∞" : "-∞";
  const double whole = std::round(cost);
  // Costs are sums of halves and whole steps; a sum that drifted by a rounding error
  // is still the whole number it stands for.
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(cost));
  char buffer[64];
  if (std::fabs(cost - whole) <= tolerance) {
    std::snprintf(buffer, sizeof buffer, "%.0f", whole == 0.0 ? 0.0 : whole);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.2f", cost);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

}  // namespace quillon
