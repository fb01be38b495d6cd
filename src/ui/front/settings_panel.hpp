#pragma once
// The overlay of the player's settings: the music's and the effects' volume and their one
// mute, hints, button vibration, move confirmation, the text size and the four-colour deck,
// each stored the moment it changes (a new text size shows at once, on this panel too).
// Built with menu actions it also offers a watched match, How to Play and the account
// section; without them (in a match) it shows the match's seed, and the day of a daily
// board, and offers "Abandon match". Closing saves nothing further.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Button;
class CheckButton;
class Label;
class Panel;
class ScrollContainer;
class Slider;
class VBox;

class SettingsPanel : public Node {
 public:
  // A match's seed of 0 shows none.
  explicit SettingsPanel(bool with_menu_actions = false, std::uint64_t match_seed = 0, const std::string& daily = {});

  bool with_menu_actions() const { return with_menu_actions_; }
  void close();
  void ask_to_sign_out();
  void ask_to_delete();

  // The volume label for a slider value and the mute state.
  static std::string volume_text(double volume, bool muted);
  static std::string effects_text(double volume, bool muted);

  Signal<> closed;
  Signal<> watch_requested;
  Signal<> how_to_play_requested;
  Signal<> abandon_requested;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  void add_separator();
  CheckButton& add_switch(const std::string& name, const std::string& text, bool checked);
  Button& add_action(const std::string& name, const std::string& text, bool destructive);
  void build_account_section();
  void build_text_size_row();
  // Marks the chosen text size.
  void show_text_size();
  void on_volume(double value);
  void on_effects_volume(double value);
  void unmute_for(double value);
  void on_mute(bool muted);
  void write_volume_label();
  void confirm_delete();
  void raise_and_close(Signal<>& signal);

  bool with_menu_actions_;
  bool closing_ = false;
  Panel* box_ = nullptr;
  ScrollContainer* scroll_ = nullptr;
  VBox* column_ = nullptr;
  Label* volume_label_ = nullptr;
  Slider* volume_ = nullptr;
  Label* effects_label_ = nullptr;
  Slider* effects_ = nullptr;
  CheckButton* mute_ = nullptr;
  Button* close_ = nullptr;
  // By UserPrefs::TEXT_SIZES.
  std::vector<Button*> text_sizes_;
};

}  // namespace quillon
