/*
 * Decides when each achievement is due and records it in the unlocks file together with its
 * reward. The match and shop hooks check their conditions and call award, which refuses unknown
 * keys, signed-out players and repeats; hooks can therefore ask again whenever a condition holds.
 * Hooks that store lists or make several awards open a ProgressChange first, and the changes
 * inside join it. Messages to the back end are queued with when_stored, so they follow the save.
 * The statuses function reads the same records to show progress.
 */
#include "core/profile/achievements.hpp"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "core/profile/achievement_provider.hpp"
#include "core/rules/character.hpp"
#include "core/profile/character_unlocks.hpp"
#include "core/base/clock.hpp"
#include "core/profile/credit_wallet.hpp"
#include "core/base/format.hpp"
#include "core/rules/game_config.hpp"
#include "core/base/log.hpp"
#include "core/platform/packaged_files.hpp"
#include "core/profile/powerup_unlocks.hpp"
#include "core/profile/progress_change.hpp"
#include "core/rules/roster.hpp"
#include "core/profile/unlock_store.hpp"
#include "core/account/user_session.hpp"

namespace quillon {

namespace {

// Evaluated at compile time, so a bad table stops the build. The present 12 entries add up to 525
// of the 2000 points allowed, and the largest, 200, sits exactly on the limit for one achievement.
constexpr bool table_within_limits() {
  int total = 0;
  for (const auto& entry : Achievements::DEFINITIONS) {
    if (entry.points <= 0 || entry.points % Achievements::POINTS_INCREMENT != 0) return false;
    if (entry.points > Achievements::MAX_POINTS_PER_ACHIEVEMENT) return false;
    total += entry.points;
  }
  return total <= Achievements::MAX_POINTS_PER_GAME &&
         Achievements::DEFINITIONS.size() >= Achievements::GOOGLE_MINIMUM_ACHIEVEMENTS;
}
static_assert(table_within_limits(), "the achievement table breaks a game-services limit");

std::vector<std::string> stored_list(const std::string& account, const char* key) {
  return UnlockStore::config().get_value(account, key, SettingsValue::List{}).as_string_list();
}

void store_list(const std::string& account, const char* key,
                const std::vector<std::string>& items) {
  if (UnlockStore::config().set_value(account, key, SettingsValue::string_list(items))) {
    UnlockStore::save();
  }
}

// Progress goes to the back end once what it counts is stored.
void report_steps(std::string_view key, int steps) {
  // The key must be in DEFINITIONS, as the result of definition is used without a null check. The
  // identifier is copied into a string that the callback owns, because the callback may run after
  // this function has returned.
  const std::string play_id(Achievements::definition(key)->play_id);
  ProgressChange::when_stored([play_id, steps] { AchievementProvider::active().set_steps(play_id, steps); });
}

int owned_community_cards() { return static_cast<int>(PowerupUnlocks::unlocked_ids().size()); }

// Among all_ids, the characters that are not free and, of those, the unlocked ones.
std::pair<int, int> priced_and_unlocked(const std::vector<std::string>& all_ids) {
  int priced = 0;
  int unlocked = 0;
  for (const auto& id : all_ids) {
    // Free characters enter neither count. With 10 characters of which 2 are free and 5 of the
    // others unlocked, the result is {8, 5}; with only free ones it is {0, 0}, which callers must
    // not take for a full roster.
    if (CharacterUnlocks::is_free(id)) continue;
    ++priced;
    if (CharacterUnlocks::is_unlocked(id)) ++unlocked;
  }
  return {priced, unlocked};
}

std::optional<Clock::Date> parse_date(const std::string& text) {
  int parts[3] = {0, 0, 0};
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    // The first two parts end at a dash and the third at the end of the text: for ten characters
    // in the usual form the ends are 4, 7 and 10. Anything extra, such as a third dash, lands in
    // the last part and fails the digit test.
    const std::size_t end = i < 2 ? text.find('-', start) : text.size();
    if (end == std::string::npos) return std::nullopt;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    // Needed besides from_chars, which would accept a minus sign. It also rejects an empty part.
    if (first == last || !std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const auto result = std::from_chars(first, last, parts[i]);
    // Catches a run of digits too large for an int, which the digit test lets through.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    start = end + 1;
  }
  const Clock::Date date{parts[0], parts[1], parts[2]};
  if (date.year <= 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
    return std::nullopt;
  }
  return date;
}

// The identifiers of the roster file's characters list; empty when it cannot be read.
std::vector<std::string> roster_ids() {
  std::vector<std::string> ids;
  const auto text = PackagedFiles::read_text(Roster::DEFAULT_PATH);
  if (!text) return ids;
  // With exceptions turned off, malformed text gives a discarded value, tested next, instead of
  // throwing.
  const auto document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return ids;
  const auto found = document.find("characters");
  if (found == document.end() || !found->is_array()) return ids;
  for (const auto& entry : *found) {
    if (!entry.is_object()) continue;
    const auto id = entry.find("id");
    if (id != entry.end() && id->is_string()) ids.push_back(id->get<std::string>());
  }
  return ids;
}

// How far the signed-in account is along a stepped achievement: {done, needed}, counted as
// the hook that awards it counts.
std::pair<int, int> steps_of(std::string_view key, const std::string& account) {
  if (key == "roster_unlocked") {
    std::vector<std::string> ids = roster_ids();
    // Without a readable roster the price table supplies the identifiers, so the screen still has
    // a total to show.
    if (ids.empty()) {
      for (const auto& [id, price] : CharacterUnlocks::PRICES) ids.emplace_back(id);
    }
    int priced = 0;
    int unlocked = 0;
    for (const auto& id : ids) {
      if (CharacterUnlocks::is_free(id)) continue;
      ++priced;
      // Signed out, the total is still counted but nothing is unlocked, giving for example {0, 8}.
      if (!account.empty() && CharacterUnlocks::is_unlocked(id)) ++unlocked;
    }
    return {unlocked, priced};
  }
  if (key == "well_armed") {
    const int owned = account.empty() ? 0 : static_cast<int>(PowerupUnlocks::unlocked_ids().size());
    return {owned, static_cast<int>(GameConfig::COMMUNITY_POWERUPS.size())};
  }
  if (key == "won_with_everyone") {
    const int won_with =
        account.empty() ? 0 : static_cast<int>(stored_list(account, Achievements::WON_WITH_KEY).size());
    return {won_with, Achievements::roster_size()};
  }
  return {0, 0};
}

}  // namespace

std::vector<Achievements::Status> Achievements::statuses() {
  const std::string account = UserSession::account_id();
  std::vector<Status> list;
  for (const auto& entry : DEFINITIONS) {
    Status status;
    status.definition = &entry;
    status.earned = is_earned(std::string(entry.key));
    // The number in the table only marks the achievement as stepped; the total shown comes from
    // steps_of, so it follows the roster and card list actually in use. An unearned one is capped
    // at its total: 9 done of 8 needed shows as 8.
    if (entry.incremental_steps > 0) {
      const auto [done, needed] = steps_of(entry.key, account);
      status.steps_needed = needed;
      // An earned one is complete, even if the roster has grown since.
      status.steps_done = status.earned ? needed : std::min(done, needed);
    }
    list.push_back(status);
  }
  return list;
}

const Achievements::Definition* Achievements::definition(std::string_view key) {
  for (const auto& entry : DEFINITIONS) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// More than a lookup, since each call first lets the wallet settle pending work. Code that calls
// this in a loop, as statuses does, repeats that step each time.
bool Achievements::is_earned(const std::string& key) {
  // An award a previous run left marked counts as earned: it is finished first.
  CreditWallet::settle_pending();
  return UnlockStore::owns(UserSession::account_id(), EARNED_PREFIX + key);
}

bool Achievements::award(const std::string& key) {
  const Definition* entry = definition(key);
  if (entry == nullptr) {
    Log::warn(format("Unknown achievement '%s'", key.c_str()));
    return false;
  }
  const std::string account = UserSession::account_id();
  // This refusal of repeats is what lets the hooks call award every time their condition holds.
  if (account.empty() || is_earned(key)) return false;

  // The record and the reward are one change: after a crash at any moment both are there
  // or neither, and an achievement earned again after a restart is never paid twice.
  ProgressChange change;
  const std::string earned_key = EARNED_PREFIX + key;
  // Recording comes before banking, so a record that is refused ends here with no credits paid.
  if (!UnlockStore::record(account, earned_key)) return false;
  const std::string title(entry->title);
  const std::string play_id(entry->play_id);
  const int reward = entry->reward_credits;
  // Read once, before banking, and captured below, so that the log message describes the state at
  // the time of the award even if it is written later.
  const bool can_bank = CreditWallet::can_earn();
  int banked = 0;
  if (reward > 0 && can_bank) {
    banked = CreditWallet::bank(reward);
    // Links the record to the exact amount banked: if 20 credits went in and the record does not
    // persist, the adjustment is -20. It uses banked rather than reward because the wallet decides
    // how much it accepts.
    ProgressChange::tie(account, earned_key, -banked,
                        format("Achievement %s did not persist; taking back its reward of %d",
                               title.c_str(), banked));
  }
  // Everything is captured by value because, inside an enclosing change, this can run after award
  // has returned.
  ProgressChange::when_stored([title, play_id, reward, can_bank] {
    AchievementProvider::active().unlock(play_id);
    Log::info(format("Achievement earned: %s", title.c_str()));
    if (reward <= 0) return;
    if (!can_bank) {
      Log::info(format("Reward of %d withheld: this account cannot bank credits", reward));
    } else {
      Log::info(format("Rewarded %d credits for %s", reward, title.c_str()));
    }
  });
  return change.commit() == ProgressChange::Outcome::STORED;
}

int Achievements::on_match_started(const std::string& character_id) {
  const std::string account = UserSession::account_id();
  if (account.empty() || character_id.empty()) return 0;
  ProgressChange change;
  auto played = stored_list(account, PLAYED_IDS_KEY);
  if (std::find(played.begin(), played.end(), character_id) == played.end()) {
    played.push_back(character_id);
    store_list(account, PLAYED_IDS_KEY, played);
  }
  // Checked on every start, not only when the list grows, so an award that failed to store earlier
  // gets another chance. The size already includes the character just added: one earlier character
  // plus a new one gives 2.
  if (played.size() >= 2) award("second_character");
  return static_cast<int>(played.size());
}

void Achievements::on_combat_won(const Character* winner) {
  if (winner == nullptr || winner->is_ai() || !UserSession::has_session()) return;
  ProgressChange change;
  award("first_combat_win");
  // Uses at least 3 rather than exactly 3, so a fourth win in a row can still earn it if the third
  // did not store; otherwise award refuses the repeat.
  if (winner->combat_win_streak() >= 3) award("hot_streak");
}

void Achievements::on_ring_taken() {
  if (!UserSession::has_session()) return;
  award("ring_bearer");
}

void Achievements::on_match_ended(const Character& character) {
  if (character.is_ai() || !UserSession::has_session()) return;
  if (character.has_ring() && !character.ever_defeated()) award("kept_the_ring");
}

void Achievements::on_match_won(const Character* winner) {
  if (winner == nullptr || winner->is_ai() || !UserSession::has_session()) return;
  ProgressChange change;
  award("first_match_win");
  // The first test keeps out a character with no shields at all, for whom 0 >= 0 would count as an
  // untouched win.
  if (winner->max_shields() > 0 && winner->shields() >= winner->max_shields()) award("untouchable");
  // Follows the first win's award on purpose of order: that reward of 20 credits can bring the
  // balance up to the 100 that nest_egg asks for.
  on_wallet_changed();

  const std::string account = UserSession::account_id();
  if (account.empty() || winner->id().empty()) return;
  auto won_with = stored_list(account, WON_WITH_KEY);
  // A further win with the same character changes neither the list nor the count, so there is
  // nothing to store or report.
  if (std::find(won_with.begin(), won_with.end(), winner->id()) != won_with.end()) return;
  won_with.push_back(winner->id());
  store_list(account, WON_WITH_KEY, won_with);
  const int count = static_cast<int>(won_with.size());
  report_steps("won_with_everyone", count);
  // The count includes the win just added. With a roster of 10, nine earlier characters and a new
  // one reach 10 and earn it.
  if (count >= roster_size()) award("won_with_everyone");
}

void Achievements::on_wallet_changed() {
  // An account that cannot bank credits is left out before its balance is looked at.
  if (!UserSession::has_session() || !CreditWallet::can_earn()) return;
  if (CreditWallet::balance() >= NEST_EGG_CREDITS) award("nest_egg");
}

void Achievements::on_cards_changed() {
  if (!UserSession::has_session()) return;
  ProgressChange change;
  const int owned = owned_community_cards();
  report_steps("well_armed", owned);
  // After a purchase that already made this award in its own change, the call is refused as a
  // repeat and only the progress report above has an effect.
  if (owned >= static_cast<int>(GameConfig::COMMUNITY_POWERUPS.size())) award("well_armed");
}

void Achievements::on_unlocks_changed(const std::vector<std::string>& all_ids) {
  if (!UserSession::has_session()) return;
  const auto [priced, unlocked] = priced_and_unlocked(all_ids);
  // Without this, an empty or wholly free list would give 0 == 0 below and award the achievement
  // for nothing.
  if (priced == 0) return;
  ProgressChange change;
  report_steps("roster_unlocked", unlocked);
  if (unlocked == priced) award("roster_unlocked");
}

void Achievements::award_if_every_card_owned() {
  if (!UserSession::has_session()) return;
  if (owned_community_cards() >= static_cast<int>(GameConfig::COMMUNITY_POWERUPS.size())) {
    award("well_armed");
  }
}

void Achievements::award_if_roster_unlocked() {
  if (!UserSession::has_session()) return;
  Roster roster;
  // A roster that fails to load gives no award, as a partial list could look fully unlocked.
  if (roster.read(Roster::DEFAULT_PATH) != Roster::Failure::NONE) return;
  const auto [priced, unlocked] = priced_and_unlocked(roster.available_character_ids());
  if (priced > 0 && unlocked == priced) award("roster_unlocked");
}

int Achievements::on_session_started() {
  const std::string account = UserSession::account_id();
  if (account.empty()) return 0;
  ProgressChange change;
  const std::string today = Clock::local_date_text();
  SettingsFile& config = UnlockStore::config();
  const std::string last = config.get_value(account, LAST_PLAYED_KEY, "").as_string();
  // The stored date was read before today's replaces it below; the other order would make every
  // session look like a second one on the same day. A later session that day ends here without
  // saving again.
  if (last == today) return is_earned("two_day_streak") ? 2 : 1;
  if (config.set_value(account, LAST_PLAYED_KEY, today)) UnlockStore::save();
  // An empty date means no earlier session is on record, so the streak cannot have begun.
  if (!last.empty() && is_previous_day(last, today)) {
    award("two_day_streak");
    return 2;
  }
  return 1;
}

// Compares day numbers rather than the text, so the ends of months and years need no special case.
// Consecutive days differ by 1, giving 86400; the same day gives 0 and reversed dates give -86400,
// both false. A date that does not parse is also false.
bool Achievements::is_previous_day(const std::string& earlier, const std::string& later) {
  const auto first = parse_date(earlier);
  const auto second = parse_date(later);
  if (!first || !second) return false;
  const auto first_day = Clock::days_from_civil(first->year, first->month, first->day);
  const auto second_day = Clock::days_from_civil(second->year, second->month, second->day);
  return (second_day - first_day) * 86400 == 86400;
}

int Achievements::roster_size() {
  const auto text = PackagedFiles::read_text(Roster::DEFAULT_PATH);
  if (!text) return FALLBACK_ROSTER_SIZE;
  const auto document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return FALLBACK_ROSTER_SIZE;
  const auto found = document.find("characters");
  // An empty or missing list would make every first win count as winning with everyone.
  if (found == document.end() || !found->is_array() || found->empty()) return FALLBACK_ROSTER_SIZE;
  // Counts each entry of the list, free characters included, unlike the priced count behind
  // roster_unlocked.
  return static_cast<int>(found->size());
}

}  // namespace quillon
