#pragma once
// The landmarks the generator places, as the rules dispatch on them, so that one added
// here and forgotten in a rule is named by the compiler. The names stay strings in the
// board's map form, the tools' reports and the log lines.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/enum_names.hpp"

namespace quillon {

enum class Landmark {
  SANCTUARY,   // grass all round: nobody standing here can be drawn into a fight
  FORTRESS,    // rocks all round: a defender draws more cards
  CROSSROADS,  // road all round, at the centre
};

class Landmarks {
 public:
  static constexpr std::array<std::string_view, 3> NAMES{"sanctuary", "fortress", "crossroads"};

  // Nothing for a name the rules do not know.
  static std::optional<Landmark> parse(std::string_view name) {
    return enum_from_name<Landmark>(NAMES, name);
  }
  static std::string_view name(Landmark landmark) {
    return NAMES[static_cast<std::size_t>(landmark)];
  }
  // The name, or "" for a tile without a landmark, as the map form and the views write it.
  static std::string_view name_or_empty(std::optional<Landmark> landmark) {
    return landmark ? name(*landmark) : std::string_view();
  }
  // What the landmark means for a fight, in a sentence for the player.
  static std::string description(Landmark landmark);
};

}  // namespace quillon
