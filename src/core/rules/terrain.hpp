#pragma once
// The five terrains that lie on tile edges, what crossing each costs, and how an
// affinity lowers that cost.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class Rng;

class Terrain {
 public:
  enum class Kind {
    GRASS = 0,
    ROAD = 1,
    ROCKS = 2,
    RIVER = 3,
    WALLS = 4,  // impassable unless a character may cross walls
  };

  // Marks a step that cannot be taken wherever a cost is expected.
  static constexpr double IMPASSABLE = -1.0;
  // No affinity brings a cost below this; free river and rock crossings cost exactly this.
  static constexpr double AFFINITY_FLOOR = 2.0;

  static constexpr std::array<Kind, 5> ALL{Kind::GRASS, Kind::ROAD, Kind::ROCKS, Kind::RIVER,
                                           Kind::WALLS};
  static constexpr std::array<std::string_view, 5> NAMES{"grass", "road", "rocks", "river",
                                                         "walls"};
  static constexpr std::array<double, 5> COST{2.0, 1.0, 4.0, 6.0, IMPASSABLE};
  static constexpr std::array<double, 5> WEIGHTS{0.35, 0.2, 0.2, 0.15, 0.1};

  static std::string_view name_of(Kind kind);
  // An unknown name logs "Unknown terrain name: %s" and gives GRASS.
  static Kind from_name(std::string_view name);
  static double base_cost(Kind kind);
  static bool is_passable(Kind kind);
  static double cost_for(Kind kind, const std::vector<Kind>& affinities, double multiplier);
  static Kind weighted_random(Rng& rng);

 private:
  static std::size_t index(Kind kind) { return static_cast<std::size_t>(kind); }
};

}  // namespace quillon
