/*
 * Plays a number of fights between two roster characters on a chosen tile and reports either the
 * log of a single fight or the counts of many. run first checks the arguments, then loads the
 * roster to check ids and hands against it, and only then builds the two characters, which are
 * reused for each fight. Refused arguments return 2 and an unreadable roster returns 1. The same
 * counters feed the JSON and the text output.
 */
#include "app/duel_command.hpp"

#include <charconv>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "ai/computer_fight_chooser.hpp"
#include "app/command_args.hpp"
#include "core/rules/character.hpp"
#include "core/fight/combat.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/hex/hex.hpp"
#include "core/rules/hex_tile.hpp"
#include "core/rules/roster.hpp"
#include "core/rules/terrain.hpp"

namespace quillon {

namespace {

const std::vector<std::string> TILES = {"plain", "rocks", "fortress"};

// A kind that is neither rocks nor fortress gives an untouched tile, so run has to check the name
// against TILES first or a typo would play on plain ground.
HexTile make_tile(const std::string& kind) {
  HexTile tile;
  if (kind == "rocks") {
    // Rocks cover edges 0 to 2 only, so which side an attack comes from can matter here, unlike on
    // a fortress.
    for (int edge = 0; edge < 3; ++edge) tile.set_edge(edge, Terrain::Kind::ROCKS);
  } else if (kind == "fortress") {
    // As the generator builds one: a landmark with six rock edges, so cover and the
    // dug-in rule both apply.
    for (int edge = 0; edge < Hex::SIDES; ++edge) tile.set_edge(edge, Terrain::Kind::ROCKS);
    tile.landmark = Landmark::FORTRESS;
  }
  return tile;
}

// total must not be zero, which the lower limit on fights_ ensures. Multiplying by 100.0 first
// makes the division a floating-point one: 1 of 3 gives "33.3%".
std::string percent(int count, int total) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << 100.0 * count / total << "%";
  return text.str();
}

}  // namespace

DuelCommand::DuelCommand(CLI::App& app)
    : Command(app.add_subcommand(
          "duel", "Play fights between two roster characters, the computer steering both")) {
  subcommand()->add_option("--attacker", attacker_id_, "Roster id of the attacking character")->required();
  subcommand()->add_option("--defender", defender_id_, "Roster id of the defending character")->required();
  // The delimiter splits one argument into several card ids, so "a,b" arrives as two entries.
  subcommand()
      ->add_option("--attacker-hand", attacker_hand_, "The attacker's powerup cards: id,id,... (at most 3)")
      ->delimiter(',');
  subcommand()
      ->add_option("--defender-hand", defender_hand_, "The defender's powerup cards: id,id,... (at most 3)")
      ->delimiter(',');
  subcommand()->add_option("--tile", tile_, "The defender's tile: plain, rocks or fortress")->capture_default_str();
  subcommand()->add_option("--fights", fights_, "Number of fights to play")->capture_default_str();
  subcommand()->add_option("--seed", seed_text_, "Whole-number seed of the first fight; 0 draws fresh ones")
      ->capture_default_str();
  subcommand()->add_flag("--json", json_, "Print one JSON object");
}

// Copies the line character by character and skips whatever has the shape of a tag, without
// checking that tags are known or paired. "[b]Ace[/b] [3]" becomes "Ace [3]": the digit is no
// lower-case word, so those brackets stay as text.
std::string DuelCommand::strip_markup(const std::string& line) {
  std::string plain;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '[') {
      const std::size_t close = line.find(']', i);
      if (close != std::string::npos) {
        // A tag is a lower-case word, perhaps closing, perhaps with a value: [color=#fff], [/b].
        std::size_t j = i + 1;
        if (j < close && line[j] == '/') ++j;
        const std::size_t word_start = j;
        while (j < close && line[j] >= 'a' && line[j] <= 'z') ++j;
        const bool word = j > word_start;
        const bool tag = word && (j == close || line[j] == '=');
        // A second '[' before the closing bracket means this one opened no tag. In "[color=[x]"
        // the first bracket is kept as text and "[x]" is then judged by itself, leaving "[color=".
        // If there is no further '[', find returns npos, which is larger than close, and the test
        // passes.
        if (tag && line.find('[', i + 1) >= close) {
          i = close + 1;
          continue;
        }
      }
    }
    // Ordinary text ends up here, and so does a '[' that is never closed or encloses something
    // other than a tag.
    plain.push_back(line[i]);
    ++i;
  }
  return plain;
}

int DuelCommand::run(std::ostream& out, std::ostream& err) {
  if (fights_ < 1 || fights_ > MAX_FIGHTS) {
    err << "duel: --fights must be between 1 and " << MAX_FIGHTS << ", got " << fights_ << "\n";
    return 2;
  }
  const auto seed = CommandArgs::parse_seed(seed_text_);
  if (!seed) {
    err << "duel: --seed must be a whole number, got '" << seed_text_ << "'\n";
    return 2;
  }
  if (std::find(TILES.begin(), TILES.end(), tile_) == TILES.end()) {
    err << "duel: --tile must be plain, rocks or fortress, got '" << tile_ << "'\n";
    return 2;
  }
  Roster roster;
  if (!roster.load()) {
    err << "duel: the roster could not be read\n";
    return 1;
  }
  for (const std::string* id : {&attacker_id_, &defender_id_}) {
    if (!roster.has_character(*id)) {
      err << "duel: no character '" << *id << "' in the roster (known: "
          << join(roster.available_character_ids(), ", ") << ")\n";
      return 2;
    }
  }
  for (auto* hand : {&attacker_hand_, &defender_hand_}) {
    // Empty entries are dropped before the count, so a stray comma neither uses up the hand limit
    // nor fails the card lookup.
    std::erase(*hand, "");
    // The loop goes over pointers to the two fields, so comparing addresses tells which option to
    // name in the complaint.
    const char* option = hand == &attacker_hand_ ? "--attacker-hand" : "--defender-hand";
    if (static_cast<int>(hand->size()) > GameConfig::POWERUP_HAND_LIMIT) {
      err << "duel: " << option << " holds " << hand->size() << " cards; a hand holds at most "
          << GameConfig::POWERUP_HAND_LIMIT << "\n";
      return 2;
    }
    for (const auto& card_id : *hand) {
      if (roster.powerup(card_id) == nullptr) {
        err << "duel: '" << card_id << "' in " << option << " is not a powerup card of the roster\n";
        return 2;
      }
    }
  }

  // Dereferencing the lookups relies on the has_character checks above.
  Character attacker = Character::from_spec(*roster.character(attacker_id_));
  Character defender = Character::from_spec(*roster.character(defender_id_));
  attacker.set_steered_by_computer(true);
  defender.set_steered_by_computer(true);
  const HexTile tile = make_tile(tile_);

  int attacker_wins = 0;
  int defender_wins = 0;
  int folds = 0;
  int prevented = 0;
  std::vector<std::string> log;
  std::uint64_t used_seed = 0;
  ComputerFightChooser computer;
  for (int n = 0; n < fights_; ++n) {
    // The same two characters fight each time, so both are reset before their hands are dealt;
    // otherwise one fight would carry over into the next, and resetting after the deal could undo
    // it.
    attacker.reset_for_match();
    defender.reset_for_match();
    attacker.start_with_hand(attacker_hand_);
    defender.start_with_hand(defender_hand_);
    // Fight n of a seeded run replays alone with seed + n.
    std::uint64_t fight_seed = *seed == 0 ? 0 : *seed + static_cast<std::uint64_t>(n);
    // A seed near the top of the 64-bit range can wrap round to 0, which would ask for a fresh
    // seed and make the run unrepeatable. With the largest seed, fight 1 wraps to 0 and is played
    // with 1.
    if (*seed != 0 && fight_seed == 0) fight_seed = 1;
    Combat fight(attacker, defender, &tile, fight_seed);
    fight.set_computer_chooser(computer);
    // The winner is recognised by its address within this fight. Each fight adds to exactly one of
    // the two win counts, so they sum to fights_.
    const CombatSide* winner = fight.auto_resolve(computer);
    (winner == &fight.attacker() ? attacker_wins : defender_wins) += 1;
    folds += fight.folded_by() != nullptr ? 1 : 0;
    prevented += fight.damage_prevented() ? 1 : 0;
    // The fight ends with this pass of the loop, so its log and seed are copied out now. The seed
    // is read from the fight because an option of 0 leaves the drawing to it.
    if (fights_ == 1) {
      log = fight.log_lines();
      used_seed = fight.seed();
    }
  }

  if (json_) {
    // ordered_json keeps the keys in the order written here, where plain json would sort them by
    // name.
    nlohmann::ordered_json report{{"fights", fights_},
                                  {"attacker_wins", attacker_wins},
                                  {"defender_wins", defender_wins},
                                  {"folds", folds},
                                  {"damage_prevented", prevented}};
    if (fights_ == 1) report["log"] = log;
    out << report.dump() << "\n";
    return 0;
  }

  const std::string ground = tile_ == "plain" ? "open ground" : tile_ == "rocks" ? "rocks" : "a fortress";
  out << attacker.display_name() << " attacks " << defender.display_name() << " on " << ground;
  if (fights_ == 1) {
    out << ", seed " << used_seed << "\n";
    for (const auto& line : log) out << "  " << strip_markup(line) << "\n";
    // With a single fight each counter is 0 or 1, so the counters serve as yes or no answers from
    // here on.
    const bool attacker_won = attacker_wins == 1;
    out << "winner            " << (attacker_won ? attacker.display_name() + " (attacker)"
                                                 : defender.display_name() + " (defender)")
        << "\n";
    out << "folded            " << (folds == 1 ? "yes" : "no") << "\n";
    out << "damage prevented  " << (prevented == 1 ? "yes" : "no") << "\n";
    return 0;
  }
  out << ", " << fights_ << " fights";
  // Seed 0 is left out, since there is then no starting seed to repeat the run from.
  if (*seed != 0) out << " from seed " << *seed;
  out << "\n";
  const auto row = [&](const char* label, int count) {
    out << std::left << std::setw(18) << label << std::right << std::setw(8) << count << "  "
        << std::setw(6) << percent(count, fights_) << "\n";
  };
  row("attacker wins", attacker_wins);
  row("defender wins", defender_wins);
  row("folds", folds);
  row("damage prevented", prevented);
  return 0;
}

}  // namespace quillon
