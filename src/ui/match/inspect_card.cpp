/*
 * Turns a tile or a character into a title and a block of text, and shows them above a Close
 * button. show_tile and show_character get their text from static functions that need no card,
 * then hand it to open. The text is a snapshot: the card keeps no link to the match, so a caller
 * must show it again after a change. What is revealed depends on the viewer passed in, which may
 * be null.
 */
#include "ui/match/inspect_card.hpp"

#include <cmath>
#include <map>

#include "core/base/format.hpp"
#include "core/hex/hex.hpp"
#include "core/match/collapse.hpp"
#include "core/match/game_state.hpp"
#include "core/rules/board.hpp"
#include "core/rules/character.hpp"
#include "core/rules/landmarks.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/rules/terrain.hpp"
#include "core/rules/tile_abilities.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/ui_theme.hpp"
#include "ui/board/format_cost.hpp"
#include "ui/cards/character_traits.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {

namespace {

std::string title_of(std::string_view id) { return PowerupData::title_form(std::string(id)); }

std::string cost_text(double cost) {
  // A negative, infinite or NaN cost becomes a word here, so format_cost only receives finite
  // values from 0 up.
  if (cost < 0.0 || !std::isfinite(cost)) return "impassable";
  return format_cost(cost);
}

// Joins display names in hand order, and a card held twice is named twice. An empty hand gives an
// empty string, which character_body avoids by testing the count first.
std::string card_names(const Character::CardList& cards) {
  std::string names;
  for (const std::string& card : cards) {
    if (!names.empty()) names += ", ";
    names += PowerupData::display_name(card);
  }
  return names;
}

}  // namespace

InspectCard::InspectCard() : Panel("InspectCard", UiTheme::PANEL.faded(0.96f)) {
  set_corner_radius(UiTheme::CORNER);
  hide();
  auto& column = add<VBox>("InspectColumn");
  // Kept for height_for_width: the column measures title, body and button together, so the card's
  // height follows its text.
  column_ = &column;
  column.set_full_rect();
  column.set_padding(32.0f, 24.0f, 32.0f, 24.0f);
  column.set_separation(14.0f);
  title_ = &column.add<Label>("InspectTitle");
  title_->set_font_size(UIScale::f(16));
  title_->set_face(FontFace::BOLD);
  title_->set_color(UiTheme::ACCENT);
  title_->set_mouse_filter(MouseFilter::IGNORE);
  body_ = &column.add<Label>("InspectBody");
  body_->set_font_size(UIScale::f(11));
  body_->set_color(UiTheme::TEXT);
  body_->set_wrap(true);
  // The body takes the spare height, which keeps the Close button at the bottom when the card is
  // taller than its text.
  body_->set_size_flags(SizeFlag::FILL, SizeFlag::EXPAND_FILL);
  body_->set_mouse_filter(MouseFilter::IGNORE);
  auto& close_button = column.add<Button>("InspectCloseButton", "Close");
  close_button.set_font_size(UIScale::f(13));
  close_button.set_size_flags(SizeFlag::SHRINK_CENTER, SizeFlag::FILL);
  close_button.set_custom_minimum_size({260.0f, 140.0f});
  close_button.pressed.connect([this] { close(); });
}

float InspectCard::height_for_width(float width) const { return column_->height_for_width(width); }

const std::string& InspectCard::title() const { return title_->text(); }
const std::string& InspectCard::body() const { return body_->text(); }

void InspectCard::open(const std::string& title, const std::string& body) {
  title_->set_text(title);
  body_->set_text(body);
  show();
}

void InspectCard::close() {
  // Closing a hidden card raises nothing. Because hide comes before the signal, a handler that
  // calls close again also stops here.
  if (!visible()) return;
  hide();
  closed.emit();
}

void InspectCard::show_tile(const GameState& match, HexCoord coord, const Character* viewer) {
  open(tile_title(match, coord), tile_body(match, coord, viewer));
}

void InspectCard::show_character(const Character& character, const Character* viewer) {
  open(character.display_name(), character_body(character, viewer));
}

std::string InspectCard::tile_title(const GameState& match, HexCoord coord) {
  const HexTile* tile = match.board().get_tile(coord);
  if (tile == nullptr) return "Off the board";
  // A tile with both a landmark and an ability is titled by the landmark, while tile_body still
  // describes both.
  if (tile->landmark) return title_of(Landmarks::name(*tile->landmark));
  if (tile->ability) return title_of(TileAbilities::name(*tile->ability));
  return "Open ground";
}

// Builds the text in a fixed order: edges, ability, landmark, fire, collapse, occupant. A
// coordinate off the board gives an empty body, to go with the title "Off the board".
std::string InspectCard::tile_body(const GameState& match, HexCoord coord, const Character* viewer) {
  const Board& board = match.board();
  const HexTile* tile = board.get_tile(coord);
  if (tile == nullptr) return {};
  std::string text = viewer != nullptr ? format("Edges, and what crossing them costs %s:\n", viewer->short_name().c_str())
                                       : std::string("Edges, and what crossing them costs:\n");
  for (int direction = 0; direction < Hex::SIDES; ++direction) {
    const Terrain::Kind kind = tile->edge(direction);
    const std::string side(Hex::DIRECTION_NAMES[static_cast<std::size_t>(direction)]);
    // The neighbour is checked before any cost is worked out, so an outer side reads as the
    // board's edge whatever terrain it carries.
    if (board.get_tile(Hex::neighbor(coord, direction)) == nullptr) {
      text += format("  %s  the edge of the board\n", side.c_str());
      continue;
    }
    // With a viewer the board works out the cost for that character, so the same edge can read
    // differently for two viewers. Without one the terrain's base cost is shown.
    const double cost = viewer != nullptr ? board.edge_cost(coord, direction, *viewer) : Terrain::base_cost(kind);
    text += format("  %s  %s  %s\n", side.c_str(), std::string(Terrain::name_of(kind)).c_str(), cost_text(cost).c_str());
  }
  if (tile->ability) {
    text += format("\n%s: %s.\n", title_of(TileAbilities::name(*tile->ability)).c_str(),
                   TileAbilities::description(*tile->ability).c_str());
  }
  if (tile->landmark) {
    text += format("\n%s: %s.\n", title_of(Landmarks::name(*tile->landmark)).c_str(),
                   Landmarks::description(*tile->landmark).c_str());
  }
  for (const HexCoord burning : match.burning_tiles()) {
    if (burning == coord) text += "\nA fire trail burns here: it hurts whoever else walks through it.\n";
  }
  const std::map<HexCoord, int> falling = Collapse::forecast(match.round_number(), board);
  // A tile missing from the forecast gets no line. A value of 1 reads as the start of the next
  // round, and 3 reads "Falls away in 3 rounds."
  if (const auto fall = falling.find(coord); fall != falling.end()) {
    text += fall->second == 1 ? std::string("\nFalls away at the start of the next round.\n")
                              : format("\nFalls away in %d rounds.\n", fall->second);
  }
  if (tile->is_occupied()) {
    // occupant is an index into the match's characters, so it is only read once is_occupied has
    // confirmed there is one.
    const Character& on = match.characters()[static_cast<std::size_t>(tile->occupant)];
    text += format("\nOn it: %s.", on.display_name().c_str());
  } else {
    text += "\nNobody stands on it.";
  }
  return text;
}

std::string InspectCard::character_body(const Character& character, const Character* viewer) {
  std::string text = format("Health %d/%d   Shields %d/%d   Attack %d   Range %d   Movement %d\n", character.health(),
                            character.max_health(), character.shields(), character.max_shields(),
                            character.attack_stat(), character.range_stat(), character.move_stat());
  // Decides whether cards are named or only counted. The viewer is compared by address, so it must
  // be the match's own object and not a copy; a character that shares cards with the viewer counts
  // as own too. A null viewer makes this false, and then only counts are shown.
  const bool own = viewer != nullptr && (viewer == &character || viewer->shares_cards_with(character));
  const std::size_t held = character.hand().size();
  if (own) {
    text += held == 0 ? "No cards in hand.\n" : format("In hand: %s.\n", card_names(character.hand()).c_str());
  } else {
    // One card gives "1 card in hand."; 0 and 2 take the plural.
    text += format("%zu card%s in hand.\n", held, held == 1 ? "" : "s");
  }
  if (character.has_ring()) text += "Carries the ring.\n";
  if (character.held_turns() > 0) text += "Held fast by quicksand: the next turn is lost.\n";
  if (!character.signature().empty()) {
    // A signature without an info entry still gets its name, just no description. The longer
    // detail is preferred, and text stands in when detail is empty.
    const auto card = PowerupData::info(character.signature());
    text += format("\nSignature: %s", PowerupData::display_name(character.signature()).c_str());
    if (card) text += format(" — %s", (card->detail.empty() ? card->text : card->detail).c_str());
    text += "\n";
  }
  // An empty row is left out with its heading, so a character without a passive shows no bare
  // "Passive:".
  const std::string special = CharacterTraits::special_row(character.spec());
  if (!special.empty()) text += format("\nPassive: %s\n", special.c_str());
  const std::string terrain = CharacterTraits::terrain_row(character.spec());
  if (!terrain.empty()) text += format("\n%s\n", terrain.c_str());
  return text;
}

}  // namespace quillon
