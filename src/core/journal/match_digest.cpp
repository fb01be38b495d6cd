/*
 * Folds the state of a match into one 64-bit number, field by field in a fixed order, so that two
 * runs can be compared by their digests. The helpers for characters, tiles and the pending fight
 * all write into the same Fold, and the random generators come last. The order, the widths and the
 * values used for absent things are part of the result: changing one of them changes the digests,
 * and those in stored journals would no longer match. The number is also turned into 16 hex digits
 * and back here.
 */
#include "core/journal/match_digest.hpp"

#include <cmath>
#include <cstdio>

#include "core/base/rng.hpp"
#include "core/fight/combat.hpp"
#include "core/fight/combat_side.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/character.hpp"

namespace quillon {

namespace {

// FNV-1a over a fixed sequence of fields. Every field is widened to 64 bits and every
// list is preceded by its length, so no two different states can run into one stream.
class Fold {
 public:
  void add(std::uint64_t value) {
    // Shifting takes the lowest byte first, whatever the machine's own byte order: 0x0102 enters
    // as 02, 01 and six zeros. The zeros count too, since each step still multiplies.
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xffu;
      hash_ *= 0x0000'0100'0000'01b3ULL;
    }
  }
  // The conversion wraps modulo 2^64, so -1 enters as sixteen f digits and stays apart from 0.
  void add_int(long long value) { add(static_cast<std::uint64_t>(value)); }
  void add_bool(bool value) { add(value ? 1 : 0); }
  void add_text(const std::string& text) {
    // The length keeps neighbouring texts apart: "ab", "c" enters as 2ab1c and "a", "bc" as 1a2bc,
    // where both would otherwise be abc.
    add(text.size());
    for (const char ch : text) {
      hash_ ^= static_cast<unsigned char>(ch);
      hash_ *= 0x0000'0100'0000'01b3ULL;
    }
  }
  void add_coord(HexCoord coord) {
    add_int(coord.q);
    add_int(coord.r);
  }
  template <typename List, typename Each>
  void add_list(const List& list, Each each) {
    add(list.size());
    for (const auto& item : list) each(item);
  }
  void add_ints(const std::vector<int>& list) {
    add_list(list, [this](int value) { add_int(value); });
  }
  void add_texts(const std::vector<std::string>& list) {
    add_list(list, [this](const std::string& text) { add_text(text); });
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf2'9ce4'8422'2325ULL;
};

// Seats stand in for pointers, whose addresses differ from run to run; -1 means no character.
int seat_of(const Character* character) { return character == nullptr ? -1 : character->player_index(); }

void add_side(Fold& fold, const CombatSide& side) {
  fold.add_int(seat_of(side.character));
  // Lists enter in their present order, so the same cards held in another order give another
  // digest.
  fold.add_ints(side.hole);
  fold.add_int(side.draws_remaining);
  fold.add_bool(side.is_attacker);
  fold.add_ints(side.wilds);
  fold.add_int(side.passive_wild);
  fold.add_ints(side.revealed);
  fold.add_texts(side.played);
  fold.add_bool(side.hand_swap_offered);
  fold.add_ints(side.rooted_choices);
  fold.add_int(side.rooted_slot);
  fold.add_bool(side.burn_pending);
  fold.add_bool(side.pickpocket_pending);
  fold.add_ints(side.last_draw.indices);
  fold.add_ints(side.last_draw.discarded);
  fold.add_ints(side.last_draw.replacements);
  fold.add_int(side.final_score);
  fold.add_ints(side.final_hand);
}

void add_fight(Fold& fold, const Combat* fight) {
  // The flag goes in before the early return, so that having no fight leaves its own mark in the
  // stream.
  fold.add_bool(fight != nullptr);
  if (fight == nullptr) return;
  fold.add_int(static_cast<int>(fight->phase()));
  fold.add_ints(fight->community());
  fold.add_ints(fight->deck().draw_pile());
  fold.add_ints(fight->deck().burn_pile());
  // Just the number of log lines goes in, so rewording a line leaves the digest as it was.
  fold.add(fight->log_lines().size());
  fold.add_bool(fight->was_fatal());
  fold.add_bool(fight->damage_prevented());
  fold.add_bool(fight->fold_was_bought());
  fold.add_int(fight->winner() == nullptr ? -1 : seat_of(fight->winner()->character));
  fold.add_int(fight->folded_by() == nullptr ? -1 : seat_of(fight->folded_by()->character));
  add_side(fold, fight->attacker());
  add_side(fold, fight->defender());
}

void add_character(Fold& fold, const Character& c) {
  fold.add_int(c.player_index());
  fold.add_text(c.id());
  fold.add_bool(c.is_ai());
  fold.add_int(c.health());
  fold.add_int(c.shields());
  fold.add_coord(c.coord());
  fold.add_bool(c.eliminated());
  fold.add_int(c.held_turns());
  fold.add_int(c.credits_found());
  fold.add_int(c.combat_win_streak());
  fold.add_bool(c.has_ring());
  fold.add_bool(c.ever_defeated());
  fold.add_bool(c.forded_this_turn());
  fold.add_bool(c.fought_last_round());
  fold.add_list(c.crossings(), [&fold](Crossing crossing) { fold.add_int(static_cast<int>(crossing)); });
  fold.add_texts(c.hand());
  fold.add_texts(c.powerup_deck());
  fold.add_list(c.spent(), [&fold](const auto& spent) {
    fold.add_text(spent.first);
    fold.add_bool(spent.second);
  });
  fold.add_list(c.trail(), [&fold](HexCoord coord) { fold.add_coord(coord); });
}

void add_tile(Fold& fold, const HexTile& tile) {
  fold.add_coord(tile.coord);
  // The edges go in without a length, which relies on every tile having the same number of them.
  for (const Terrain::Kind edge : tile.edges) fold.add_int(static_cast<int>(edge));
  // -1 stands for none, to keep it apart from an enumerator whose value is 0.
  fold.add_int(tile.ability ? static_cast<int>(*tile.ability) : -1);
  fold.add_int(tile.landmark ? static_cast<int>(*tile.landmark) : -1);
  fold.add_int(tile.occupant);
}

}  // namespace

std::uint64_t MatchDigest::of(const GameState& state, const Rng* computer_rng) {
  Fold fold;
  fold.add(state.seed());
  fold.add_int(state.round_number());
  fold.add_int(state.current_index());
  fold.add_int(seat_of(state.active_character()));
  // Movement is rounded to thousandths, so 2.5 enters as 2500 and a tiny floating-point difference
  // such as 1.9999999 still gives 2000.
  fold.add_int(std::llround(state.movement_left() * 1000.0));
  fold.add_bool(state.moved_this_turn());
  fold.add_bool(state.finished());
  fold.add_int(seat_of(state.winner()));
  fold.add_bool(state.engagement_waiting());
  fold.add_list(state.burning_tiles(), [&fold](HexCoord coord) { fold.add_coord(coord); });
  fold.add_list(state.characters(), [&fold](const Character& c) { add_character(fold, c); });
  fold.add_int(state.board().radius());
  fold.add_list(state.board().tiles(), [&fold](const HexTile& tile) { add_tile(fold, tile); });
  add_fight(fold, state.pending_combat());
  fold.add(state.rng().fingerprint());
  // Without a computer generator a 0 takes its place. Digests to be compared must both be made
  // with it or both without it.
  fold.add(computer_rng == nullptr ? 0 : computer_rng->fingerprint());
  return fold.value();
}

std::string MatchDigest::text(std::uint64_t digest) {
  // Room for 16 digits and the closing zero byte. Padding keeps the width fixed: 255 gives
  // 00000000000000ff. JournalStore builds its file names from this text, so another format would
  // no longer find the files already stored.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(digest));
  return buffer;
}

std::optional<std::uint64_t> MatchDigest::parse(std::string_view text) {
  // Exactly 16 digits of four bits fill the 64 bits, so the shift below pushes no digit out.
  // Capitals are refused, as text writes none, which leaves each value one spelling.
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const char ch : text) {
    int digit = 0;
    if (ch >= '0' && ch <= '9') {
      digit = ch - '0';
    } else if (ch >= 'a' && ch <= 'f') {
      digit = ch - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace quillon
