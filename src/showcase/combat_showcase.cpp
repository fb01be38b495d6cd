#include "showcase/combat_showcase.hpp"

#include <algorithm>

#include "ai/live_match.hpp"
#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/rules/character.hpp"
#include "core/rules/roster.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/ui_theme.hpp"
#include "ui/combat/combat_screen.hpp"
#include "ui/combat/combat_table.hpp"
#include "showcase/match_scenario.hpp"

namespace quillon {
namespace {

// Tries this many deals, from the seed on, for a fight the player wins.
constexpr int WIN_SEARCH = 64;

const std::vector<std::string>& names() {
  static const std::vector<std::string> list{"combat_draw",       "combat_powerups",  "combat_rooted",
                                             "combat_pickpocket", "combat_hand_swap", "combat_result",
                                             "combat_result_fold", "combat_reading",   "combat_hand_chart",
                                             "combat_breakdown"};
  return list;
}

}  // namespace

std::vector<std::string> CombatShowcase::screen_names() { return names(); }

std::unique_ptr<Node> CombatShowcase::make(const std::string& name, std::uint64_t seed) {
  if (std::find(names().begin(), names().end(), name) == names().end()) return nullptr;
  return std::make_unique<CombatShowcase>(name, seed);
}

CombatShowcase::CombatShowcase(std::string screen, std::uint64_t seed)
    : Node("CombatShowcase"), screen_(std::move(screen)), seed_(seed == 0 ? 1 : seed) {
  set_full_rect();
  set_mouse_filter(MouseFilter::IGNORE);
  stage();
}

void CombatShowcase::update(double /*seconds*/) {
  // A result is pictured settled: the hit's motion has run its course.
  if (combat_screen_ != nullptr && combat_screen_->find("HitPip") != nullptr) {
    combat_screen_->update_tree(FLOURISH_PLAYED_OUT);
  }
  if (!fast_forward_ || combat_screen_ == nullptr) return;
  fast_forward_ = false;
  // The card's flourish has played out by the time its choice is asked. Played from the
  // first frame in the tree, where the flourish's end removes it at the flush.
  combat_screen_->update_tree(FLOURISH_PLAYED_OUT);
}

CombatShowcase::~CombatShowcase() {
  // The screen holds the match by reference: it goes first.
  clear_children();
}

bool CombatShowcase::start_fight(std::uint64_t seed, const std::vector<std::string>& hand) {
  clear_children();
  combat_screen_ = nullptr;
  match_.reset();
  Roster roster;
  std::vector<std::string> ids;
  if (roster.load()) ids = roster.available_character_ids();
  if (ids.size() < 2) return false;
  Rng rng(seed_);
  rng.shuffle(ids);
  LiveMatch::Setup setup;
  setup.seats = {{ids[0], false}, {ids[1], true}};
  setup.seed = seed_;
  LiveMatch::Made made = LiveMatch::start({}, setup);
  if (!made.match) return false;
  match_ = std::move(made.match);
  MatchScenario scenario(match_->state());
  const Character* player = nullptr;
  const Character* rival = nullptr;
  for (const Character& c : match_->state().characters()) {
    if (!c.is_ai() && player == nullptr) player = &c;
    if (c.is_ai() && rival == nullptr) rival = &c;
  }
  if (player == nullptr || rival == nullptr) return false;
  scenario.character(*player)->start_with_hand(hand);
  // The rival carries its own signature, so its play at the call has something to show.
  if (!rival->signature().empty()) scenario.character(*rival)->start_with_hand({rival->signature()});
  // Odd seeds let the player attack, even ones defend.
  if (seed_ % 2 == 1) {
    scenario.start_fight(*player, *rival, seed);
  } else {
    scenario.start_fight(*rival, *player, seed);
  }
  return true;
}

void CombatShowcase::stage() {
  auto open_screen = [this]() -> CombatScreen& {
    auto& screen = add<CombatScreen>(match_->flow());
    combat_screen_ = &screen;
    return screen;
  };
  auto note_missing = [this] {
    add<Panel>("ShowcaseBackground", UiTheme::BACKGROUND).set_full_rect();
    auto& label = add<Label>("ShowcaseNote", "The roster could not be read");
    label.set_full_rect();
    label.set_align(HAlign::CENTRE);
  };

  if (screen_ == "combat_result") {
    // The first deal from the seed on that the player wins when "Auto" plays it out.
    std::uint64_t winning = seed_;
    for (int attempt = 0; attempt < WIN_SEARCH; ++attempt) {
      winning = seed_ + static_cast<std::uint64_t>(attempt);
      if (!start_fight(winning, {"peek"})) return note_missing();
      CombatTable table(match_->flow());
      table.auto_play();
      if (table.outcome().human_won) break;
    }
    // Deal that fight again from the start for the screen to play.
    if (!start_fight(winning, {"peek"})) return note_missing();
    open_screen().press_auto();
    return;
  }

  std::vector<std::string> hand{"peek", "sprint"};
  if (screen_ == "combat_rooted") hand = {"rooted", "peek"};
  if (screen_ == "combat_pickpocket") hand = {"pickpocket", "wild"};
  if (screen_ == "combat_hand_swap") hand = {"mad_hatter", "peek"};
  if (!start_fight(seed_, hand)) return note_missing();
  const Character& player = *match_->flow().player_side()->character;
  if ((screen_ == "combat_powerups" || screen_ == "combat_draw") && !player.signature().empty()) {
    Character::CardList cards = player.hand();
    cards.insert(cards.begin(), player.signature());
    MatchScenario(match_->state()).character(player)->start_with_hand(std::move(cards));
  }

  if (screen_ == "combat_powerups") {
    // Both draws pass, the player keeping its cards and the computer playing its own.
    CombatTable table(match_->flow());
    table.open();
    while (table.is_draw_stage() && table.draw({})) {
    }
  } else if (screen_ == "combat_reading") {
    // The second draw, the turn card down and the player's hand read with its chance.
    CombatTable table(match_->flow());
    table.open();
    table.draw({});
  }
  CombatScreen& screen = open_screen();
  if (screen_ == "combat_powerups" || screen_ == "combat_reading") {
    // The window as the player reaches it, every card long since arrived: the screen
    // played its own time forward before it is shown.
    screen.update_tree(2.0);
  } else if (screen_ == "combat_draw") {
    screen.toggle_hole(0);
  } else if (screen_ == "combat_rooted" || screen_ == "combat_pickpocket" || screen_ == "combat_hand_swap") {
    screen.press_powerup(hand.front());
    fast_forward_ = true;
  } else if (screen_ == "combat_result_fold") {
    screen.press_fold();
  } else if (screen_ == "combat_hand_chart") {
    screen.open_hand_chart();
  } else if (screen_ == "combat_breakdown") {
    // The player's hand explained, as a tap on it in the result opens it.
    screen.press_auto();
    screen.open_hand(true);
  }
}

}  // namespace quillon
