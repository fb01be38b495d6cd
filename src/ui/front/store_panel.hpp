#pragma once
// The overlay in which credits are spent: the Powerups tab shows every powerup card and
// sells the community cards, the Characters tab unlocks the characters that are not
// free. Prices, refusals and the purchase belong to the accounts classes; the store
// only asks them, through the few functions at the top of store_panel.cpp, and shows
// the answers. Its lists and indices start afresh at every opening.

#include <string>
#include <vector>

#include "core/base/signal.hpp"
#include "engine/node.hpp"

namespace quillon {

class Button;
class Label;
class LockOverlay;
class Panel;
class ScrollContainer;
class TextureRect;
class VBox;

class StorePanel : public Node {
 public:
  enum class Tab { POWERUPS, CHARACTERS };

  static constexpr float CARD_MAX_SCREEN_FRACTION = 0.52f;
  static constexpr float CARD_LOCK_BIAS = 0.3f;
  static constexpr float WITHHELD_OPACITY = 0.45f;
  static constexpr const char* ROSTER_PATH = "data/characters.json";

  // Opens on the Characters tab at the focused character when it is for sale.
  explicit StorePanel(std::string focus_character_id = {});

  const std::string& focus_character_id() const { return focus_; }
  Tab tab() const { return tab_; }
  const std::vector<std::string>& characters_for_sale() const { return characters_; }
  const std::vector<std::string>& cards_for_sale() const { return cards_; }
  int character_index() const { return character_index_; }
  int card_index() const { return card_index_; }

  void show_tab(Tab tab);
  // Steps the current tab's list with the slide; nothing on an empty list.
  void step(int by);
  void buy();
  void close();
  void refresh();

  // The balance line's text, by the first rule that applies.
  static std::string balance_text();

  Signal<> closed;
  Signal<const std::string&> purchased;
  Signal<const std::string&> card_purchased;

 protected:
  bool handle_input(const InputEvent& event) override;
  void layout_children() override;

 private:
  struct Detail {
    VBox* box = nullptr;
    Label* position = nullptr;
    TextureRect* picture = nullptr;
    LockOverlay* lock = nullptr;
  };

  static std::vector<std::string> read_roster();
  Detail build_detail(VBox& parent, const std::string& prefix, const std::string& caption, float bias);
  void refresh_cards();
  void refresh_characters();
  void size_picture(TextureRect& picture);

  std::string focus_;
  Tab tab_ = Tab::POWERUPS;
  std::vector<std::string> characters_;
  std::vector<std::string> cards_;
  int character_index_ = 0;
  int card_index_ = 0;
  bool closing_ = false;

  Panel* box_ = nullptr;
  VBox* column_ = nullptr;
  Button* powerups_tab_ = nullptr;
  Button* characters_tab_ = nullptr;
  Label* balance_ = nullptr;
  ScrollContainer* scroll_ = nullptr;
  Detail cards_detail_;
  Detail characters_detail_;
  Button* buy_ = nullptr;
};

}  // namespace quillon
