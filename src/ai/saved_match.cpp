/*
 * Rebuilds an account's stored match in memory and copies out the few facts needed to describe it.
 * Loading comes first, then the check of the owner, then the replay; a failure at one of these
 * returns early with a status, so the fields below are filled only for a match that was rebuilt.
 */
#include "ai/saved_match.hpp"

#include <algorithm>
#include <utility>

#include "ai/live_match.hpp"
#include "core/journal/journal_store.hpp"
#include "core/rules/character.hpp"

namespace quillon {

SavedMatch SavedMatch::of(const std::string& account, const Roster* roster) {
  SavedMatch saved;
  if (account.empty()) return saved;
  JournalStore store(account);
  const JournalStore::Loaded loaded = store.load();
  if (loaded.status == JournalStore::Status::NONE) return saved;
  if (loaded.status == JournalStore::Status::REFUSED || !loaded.journal) {
    saved.status = Status::REFUSED;
    saved.refusal = loaded.refusal;
    return saved;
  }
  if (loaded.journal->account != account) {
    saved.status = Status::REFUSED;
    saved.refusal = "The saved match belongs to another account.";
    return saved;
  }
  // Rebuilt as nobody's match: with no account it keeps no journal, so nothing is written.
  MatchJournal unowned = *loaded.journal;
  unowned.account.clear();
  LiveMatch::Options options;
  options.roster = roster;
  LiveMatch::Made made = LiveMatch::rebuild(options, unowned);
  if (!made.match) {
    saved.status = Status::REFUSED;
    saved.refusal = made.refusal.empty() ? "The saved match cannot be played again." : std::move(made.refusal);
    return saved;
  }
  saved.status = Status::READY;
  // This reference points into the match that made owns, so made has to live until the fields are
  // copied.
  const GameState& state = made.match->state();
  saved.round = state.round_number();
  saved.players = static_cast<int>(loaded.journal->seats.size());
  saved.seed = loaded.journal->seed;
  saved.daily = loaded.journal->daily;
  const auto& characters = state.characters();
  // Finds the first character not run by the computer. With none, both strings stay empty and the
  // status is still READY.
  const auto player = std::find_if(characters.begin(), characters.end(), [](const Character& c) { return !c.is_ai(); });
  if (player != characters.end()) {
    saved.character_id = player->id();
    saved.character_name = player->display_name();
  }
  return saved;
}

}  // namespace quillon
