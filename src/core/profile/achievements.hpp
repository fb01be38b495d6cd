#pragma once
// What each moment in and around a match earns. Every achievement is earned once per
// account, is recorded in the account's section of the unlocks file, is reported to the
// active back end and may pay credits. Every hook does nothing without a signed-in account.
// Each award and each hook is one ProgressChange (joining any open one), so what it stores
// is kept whole, and the back end hears of it only once it is stored.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class Character;

class Achievements {
 public:
  struct Definition {
    std::string_view key;
    std::string_view play_id;
    int points = 0;
    std::string_view title;
    std::string_view description;
    int reward_credits = 0;     // 0: no reward
    int incremental_steps = 0;  // 0: not shown as progress
  };

  // clang-format off
  static constexpr std::array<Definition, 12> DEFINITIONS{{
      {"first_combat_win", "ACH_FIRST_COMBAT_WIN", 10,
       "First Blood", "Win your first fight.", 0, 0},
      {"first_match_win", "ACH_FIRST_MATCH_WIN", 50,
       "Last One Standing", "Win your first match.", 20, 0},
      {"two_day_streak", "ACH_TWO_DAY_STREAK", 15,
       "Back for More", "Play on two days in a row.", 0, 0},
      {"second_character", "ACH_SECOND_CHARACTER", 10,
       "Range of Motion", "Play a match as a second character.", 0, 0},
      {"roster_unlocked", "ACH_ROSTER_UNLOCKED", 50,
       "Full Deck", "Unlock every character.", 0, 8},
      {"hot_streak", "ACH_HOT_STREAK", 25,
       "Hot Streak", "Win three fights in a row.", 0, 0},
      {"nest_egg", "ACH_NEST_EGG", 15,
       "Nest Egg", "Have 100 credits saved up at once.", 0, 0},
      {"untouchable", "ACH_UNTOUCHABLE", 30,
       "Untouchable", "Win a match without losing a single shield.", 0, 0},
      {"well_armed", "ACH_WELL_ARMED", 20,
       "Well Armed", "Own all five community cards.", 0, 5},
      {"won_with_everyone", "ACH_WON_WITH_EVERYONE", 200,
       "No Favourites", "Win a match with every character.", 0, 10},
      {"ring_bearer", "ACH_RING_BEARER", 50,
       "Ring Bearer", "Pick up the ring for the first time.", 0, 0},
      {"kept_the_ring", "ACH_KEPT_THE_RING", 50,
       "Kept It", "Finish a match still holding the ring, having never lost a fight.", 0, 0},
  }};
  // clang-format on

  // The limits that the game-services console puts on the table.
  static constexpr int GOOGLE_MINIMUM_ACHIEVEMENTS = 10;
  static constexpr int POINTS_INCREMENT = 5;
  static constexpr int MAX_POINTS_PER_ACHIEVEMENT = 200;
  static constexpr int MAX_POINTS_PER_GAME = 2000;
  static constexpr int NEST_EGG_CREDITS = 100;
  // Used when the roster file cannot be read.
  static constexpr int FALLBACK_ROSTER_SIZE = 8;

  static constexpr const char* EARNED_PREFIX = "achievement:";
  static constexpr const char* LAST_PLAYED_KEY = "meta:last_played_date";
  static constexpr const char* PLAYED_IDS_KEY = "meta:characters_played";
  static constexpr const char* WON_WITH_KEY = "meta:characters_won_with";

  // Null for a key that is not in the table.
  static const Definition* definition(std::string_view key);

  // One achievement as the signed-in account stands with it.
  struct Status {
    const Definition* definition = nullptr;
    bool earned = false;
    // The progress of one that takes many steps (characters unlocked, cards owned,
    // characters won with); both 0 for one earned in a single feat.
    int steps_done = 0;
    int steps_needed = 0;
  };
  // Every achievement, in the table's order; without an account none is earned or begun.
  static std::vector<Status> statuses();

  static bool is_earned(const std::string& key);
  // True when the achievement was earned by this call: stored, or part of an open change
  // that will store it.
  static bool award(const std::string& key);

  // With the player's character identifier when a match starts; returns how many
  // characters the account has started a match with (0 without an account).
  static int on_match_started(const std::string& character_id);
  // After every resolved fight; winner may be null.
  static void on_combat_won(const Character* winner);
  // Whenever any character takes the ring.
  static void on_ring_taken();
  // For every character when a match ends, after the credits were banked.
  static void on_match_ended(const Character& character);
  // After on_match_ended; winner may be null.
  static void on_match_won(const Character* winner);
  static void on_wallet_changed();
  // After a community card is bought.
  static void on_cards_changed();
  // With every roster identifier after a character is bought.
  static void on_unlocks_changed(const std::vector<std::string>& all_ids);
  // What a purchase completes, awarded inside the purchase's own change, so that no crash
  // between the purchase and the hooks above can lose it; the hooks still report progress.
  static void award_if_every_card_owned();
  // Against the shipped roster; nothing when it cannot be read.
  static void award_if_roster_unlocked();
  // Once when a play session begins: 0 without an account, 2 when the account has played
  // on two days in a row, else 1.
  static int on_session_started();

  // Whether later is exactly the day after earlier; dates as "YYYY-MM-DD".
  static bool is_previous_day(const std::string& earlier, const std::string& later);
  // Entries in the roster file's characters list.
  static int roster_size();
};

}  // namespace quillon
