#pragma once
// The hub between matches: one roster character and the number of players, the start
// of a played or watched match, of the day's board or of a shared seed, the way back into
// the account's unfinished match, the store, the achievements, the settings and quitting.
// Built anew each time it is entered, on the character and the player count the account
// last started a match with; it owns only its controls and the roster identifiers it read.

#include <cstdint>
#include <string>
#include <vector>

#include "ai/saved_match.hpp"
#include "engine/node.hpp"
#include "ui/widgets/game_handoff.hpp"

namespace quillon {

class Button;
class Label;
class LockOverlay;
class Panel;
class ScrollContainer;
class TextureRect;
class VBox;

class MainMenu : public Node {
 public:
  static constexpr int MIN_PLAYERS = 2;
  static constexpr int MAX_PLAYERS = 6;
  static constexpr int DEFAULT_PLAYERS = 4;
  static constexpr int DAILY_PLAYERS = 4;
  static constexpr float CARD_MAX_SCREEN_FRACTION = 0.72f;
  static constexpr const char* ROSTER_PATH = "data/characters.json";

  MainMenu();

  // The characters of the roster file, in file order; empty when it cannot be read.
  const std::vector<std::string>& roster() const { return roster_; }
  int shown_index() const { return index_; }
  const std::string& selected_id() const { return selected_; }
  int player_count() const { return players_; }

  // The seats a match would get now, played or watched, for the chosen count or another.
  std::vector<HandoffSeat> seats(bool watched) const { return seats(watched, players_); }
  std::vector<HandoffSeat> seats(bool watched, int count) const;
  void step_character(int step);
  void change_player_count(int by);
  // A played match, or the locked dialog when the shown character is locked. A new match
  // takes the place of the account's unfinished one, so that is asked first.
  void start_match();
  void start_watched_match();
  // Today's board: its seed is the local date's and it always seats DAILY_PLAYERS, since the
  // board grows with the count; so every player meets the same board that day.
  void start_daily_match();
  void start_seeded_match(std::uint64_t seed);
  void open_seed_entry();
  // What the menu knows of the account's unfinished match, read when it was built.
  const SavedMatch& saved_match() const { return saved_; }
  // Goes on with the unfinished match; only offered when it replays.
  void continue_match();
  // Asks before deleting an unfinished match that cannot be played again.
  void ask_to_discard();
  void open_store(const std::string& focus_character_id);
  void open_settings();
  void ask_to_quit();
  // Writes the wallet text and shows the current character again (after the store).
  void refresh();

  // The wallet button's text for the signed-in account, by the first rule that applies.
  static std::string wallet_text();

 protected:
  void entered_tree() override;
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  void read_roster();
  void show_index(int index);
  struct Start {
    bool watched = false;
    std::uint64_t seed = 0;
    std::string daily;
    // 0 seats the chosen count.
    int players = 0;
  };
  void start(const Start& how);
  void launch(const Start& how);
  void build_saved_section();
  bool selected_is_locked() const;
  void size_card();

  std::vector<std::string> roster_;
  int index_ = 0;
  std::string selected_;
  int players_ = DEFAULT_PLAYERS;
  SavedMatch saved_;

  ScrollContainer* scroll_ = nullptr;
  VBox* column_ = nullptr;
  Panel* dock_ = nullptr;
  VBox* dock_column_ = nullptr;
  Button* wallet_ = nullptr;
  Label* position_ = nullptr;
  Label* count_ = nullptr;
  TextureRect* card_ = nullptr;
  LockOverlay* lock_ = nullptr;
  Button* settings_ = nullptr;
  Button* achievements_ = nullptr;
  Button* quit_ = nullptr;
  VBox* saved_box_ = nullptr;
  Button* daily_ = nullptr;
};

}  // namespace quillon
