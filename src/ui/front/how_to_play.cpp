/*
 * Builds a scrolling rules page out of markup strings and a few controls, with the terrain costs,
 * the Attack table and other tunable figures taken from one Numbers value. from_rules copies that
 * value from the game's rules, the constructor stores it, and the markup builders and the terrain
 * legend read the stored copy. The column is filled once from top to bottom, so the order of the
 * calls in the constructor is the reading order. After that, layout_children places the title,
 * scroll area and button for the current size.
 */
#include "ui/front/how_to_play.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/format.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/board/board_palette.hpp"
#include "ui/front/content_credits.hpp"
#include "ui/board/format_cost.hpp"
#include "ui/screen_router.hpp"
#include "ui/board/terrain_swatch.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

// Used both as the column's side padding and as the inset of the Back button, so the text and the
// button share the same left and right edges.
constexpr float MARGIN = 40.0f;
constexpr float MAX_COLUMN_WIDTH = 1300.0f;

// Takes markup as well as plain text, since the text is pasted in unescaped; one caller puts an
// icon in front of its title this way. The leading newline leaves a gap after the section before,
// and the trailing one puts the body on its own line.
std::string heading(const std::string& text) {
  return "\n[b][color=#" + UiTheme::ACCENT.to_hex() + "]" + text + "[/color][/b]\n";
}
std::string muted(const std::string& text) { return "[color=#" + UiTheme::TEXT_DIM.to_hex() + "]" + text + "[/color]"; }
// The name becomes part of the file path, so it must match a stat_ picture in assets/icons. The
// size is worked out when the markup is built and is printed as a whole number.
std::string stat(const std::string& name) {
  return format("[img=%.0fx%.0f]assets/icons/stat_%s.png[/img]", UIScale::f(17), UIScale::f(17), name.c_str());
}
std::string ability(const std::string& name) {
  return format("[img=%.0fx%.0f]assets/icons/ability_%s.png[/img]", UIScale::f(20), UIScale::f(20), name.c_str());
}

RichTextLabel& text_block(VBox& column, const std::string& name, const std::string& markup) {
  auto& block = column.add<RichTextLabel>(name, markup);
  UIScale::rich_font(block, 16);
  block.set_default_color(UiTheme::TEXT);
  return block;
}

// toupper has undefined behaviour for a negative char, hence the step through unsigned char. An
// empty name is returned as it is, because there is no first letter to change.
std::string capitalised(std::string_view name) {
  std::string text(name);
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

HowToPlay::Numbers HowToPlay::Numbers::from_rules() {
  Numbers numbers;
  // Runs from 0 to 7 inclusive, which fills all TABLE_ATTACK_MAX + 1 slots. Slot 0 is there so
  // that the Attack value can serve directly as the index, though the table on the page starts at
  // 1.
  for (int attack = 0; attack <= TABLE_ATTACK_MAX; ++attack) {
    numbers.allowance[static_cast<std::size_t>(attack)] = GameConfig::allowance_for(attack);
  }
  // The kind's numeric value is the index, as it also is for TERRAIN_NOTES, so the enum, the cost
  // array and the notes have to keep the same order and the same five entries.
  for (Terrain::Kind kind : Terrain::ALL) {
    numbers.terrain_cost[static_cast<std::size_t>(kind)] = Terrain::base_cost(kind);
  }
  numbers.ability_density = GameConfig::ABILITY_DENSITY;
  numbers.loot_credits = GameConfig::LOOT_CREDITS;
  numbers.quicksand_turns = GameConfig::QUICKSAND_HOLD_TURNS;
  numbers.magnet_range = GameConfig::MAGNET_PULL_RANGE;
  numbers.hand_limit = GameConfig::POWERUP_HAND_LIMIT;
  numbers.collapse_round = GameConfig::ROUND_BOARD_COLLAPSE_BEGINS;
  return numbers;
}

// Sorts a copy of Terrain::ALL by cost; kinds of equal cost keep the order they have there. With
// costs of 1, 0.5, 2, 3 and -1 for kinds 0 to 4 the sort keys are 1, 0.5, 2, 3 and infinity, so
// the kinds come out as 1, 0, 2, 3, 4.
std::array<Terrain::Kind, 5> HowToPlay::legend_order(const std::array<double, 5>& costs) {
  std::array<Terrain::Kind, 5> order = Terrain::ALL;
  // A negative cost marks a kind that cannot be crossed. Compared as it is, it would come out as
  // the cheapest, so it is turned into infinity and ends up last.
  const auto dearness = [&costs](Terrain::Kind kind) {
    const double cost = costs[static_cast<std::size_t>(kind)];
    return cost < 0.0 ? INFINITY : cost;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](Terrain::Kind a, Terrain::Kind b) { return dearness(a) < dearness(b); });
  return order;
}

std::string HowToPlay::cost_line(double cost) {
  if (cost < 0.0) return "Impassable, except at gates";
  return format_cost(cost) + " movement to cross";
}

std::string HowToPlay::intro_markup() const {
  std::string text;
  text += "You are one character on a board of hexagonal tiles " + stat("move") +
          ". Each turn you move, pick up powerups and fight whoever you corner. [b]The last one standing wins.[/b]\n";
  text += heading("Your five numbers");
  text += "Every character is described by the same five stats:\n";
  text += stat("move") + " [b]Move[/b]: how far you travel each turn. Terrain spends it at different rates: roads "
          "cheaply, rock and rivers not.\n";
  text += stat("attack") + " [b]Attack[/b]: how good your hand is in a fight, attacking or defending. It sets the "
          "cards you are dealt and the swaps you may make (see the table).\n";
  text += stat("range") + " [b]Range[/b]: how far away an enemy can be and still drag you into a fight. Range 1 "
          "means beside you; Range 3 reaches across three tiles. Combat is compulsory the moment anyone comes within "
          "reach.\n";
  text += stat("shields") + " [b]Shields[/b]: each absorbs one hit completely and is then gone for good. Only the "
          "Second Wind powerup brings one back.\n";
  text += stat("health") + " [b]Health[/b]: what hits cost once the shields are spent. At zero you are out of the "
          "match.\n";
  text += heading("What Attack actually buys");
  text += "Each point of Attack alternately deals you one more card and grants one more swap.\n";
  // Three columns: the cells fill the table row by row, so the header and each pass of the loop
  // must give exactly three cells, or the rows after them shift sideways.
  text += "[table=3][cell]" + stat("attack") + " [b]Attack[/b][/cell][cell][b]Cards dealt[/b][/cell][cell][b]Swaps[/b]"
          "[/cell]";
  for (int attack = 1; attack <= TABLE_ATTACK_MAX; ++attack) {
    const auto& allowance = numbers_.allowance[static_cast<std::size_t>(attack)];
    text += format("[cell]%d[/cell][cell]%d[/cell][cell]%d[/cell]", attack, allowance.cards, allowance.draws);
  }
  text += "[/table]";
  text += "A swap throws one card away and deals you a replacement, so your hand never changes size. Swaps are a "
          "budget for the whole fight, not for each round of drawing.\n";
  text += heading("Your turn");
  text += "•  Tap a blue tile to see what moving there costs, and tap it again to go. Blue marks every tile within "
          "reach; the number on a tile is its price.\n";
  text += "•  The confirmation bar has a \"Don't ask again\" tick; you can turn confirmation back on in Settings.\n";
  text += "•  [color=#" + UiTheme::DANGER.to_hex() + "]Red striped tiles start a fight.[/color] Moving there puts an enemy in range, and combat is "
          "compulsory for both of you.\n";
  text += "•  Your turn ends by itself once your movement is spent; \"End Turn\" stops early.\n";
  text += "•  Right-drag to pan, scroll to zoom.";
  return text;
}

std::string HowToPlay::closing_markup() const {
  std::string text;
  text += heading("Tile abilities");
  // Rounded and not truncated, because a fraction times 100 may land just under the whole number:
  // 0.29 * 100.0 gives 28.999999999999996, which a bare cast would show as 28. The doubled percent
  // sign prints one.
  text += format("About %d%% of tiles do something when you enter them:\n",
                 static_cast<int>(std::lround(numbers_.ability_density * 100.0)));
  const auto line = [&text](const std::string& id, const std::string& name, const std::string& effect) {
    text += "      " + ability(id) + " [b]" + name + "[/b] — " + effect + "\n";
  };
  line("gold_mine", "Gold mine", "draw a powerup card");
  line("loot", "Loot", format("%d credit, picked up in passing", numbers_.loot_credits));
  line("boost", "Boost", "shoved onward a tile, free");
  line("quicksand", "Quicksand", format("held for %d extra turn", numbers_.quicksand_turns));
  line("teleport", "Teleport", "flung to a random tile, no fight on arrival");
  line("magnet", "Magnet", format("drag any enemy within %d tiles into a fight", numbers_.magnet_range));
  text += "Three landmarks never change: the [b]Crossroads[/b] at the centre (all road), [b]Sanctuaries[/b] (all "
          "grass, where no fight may start) and [b]Fortresses[/b] (all rock, where defenders draw extra cards).\n";
  text += heading("Fighting is a hand of poker");
  text += "Every fight is Texas Hold'em, and Attack decides how many cards you are dealt and how many you may swap.\n";
  text += "1.  Both sides are dealt their hole cards.\n2.  Three community cards are laid down.\n3.  A draw: tap "
          "cards to throw them away, then take replacements.\n4.  A fourth community card, and a second draw.\n5.  "
          "The fifth community card.\n6.  The call: the best five cards of hand and board win.\n";
  text += "The loser drops one point. Shields absorb the hit first; only then does it cost health. At zero health the "
          "character is out.\n";
  text += muted("Ties go to the defender. The Auto button lets the game play a hand for you.") + "\n";
  text += heading("Folding");
  text += "You may concede at any time before the call. Holding a powerup, folding costs you that card and nothing "
          "else; holding none, folding is free but you take the hit anyway, as if you had lost the hand. The Fold "
          "button always says which applies. Both hands are dealt out and shown even after a fold.\n";
  text += heading("Powerups");
  text += format("Found at gold mines and held up to %d at a time, they are played during a fight: they turn a card "
                 "wild, steal or destroy an opponent's card, or let you peek at one. Every character has their own "
                 "deck, so their signature card comes up often. A mine is worked out once someone digs it, and a new "
                 "one opens elsewhere a round later.\n",
                 numbers_.hand_limit);
  text += heading(stat("shields") + " Shields do not come back");
  text += "A shield absorbs one hit and is gone for good. Only the Second Wind powerup restores one, and not every "
          "character carries it.\n";
  text += heading("The match will not last forever");
  text += format("Every turn you must move at least one tile. From round %d the outermost ring of the board falls "
                 "away, and another every round after. A character on a vanishing tile is carried back inside, so "
                 "nobody dies to the edge; the closing stops once there is nowhere left to avoid a fight.\n",
                 numbers_.collapse_round);
  text += heading("If you are unsure");
  text += "Open Settings and pick Watch an AI match: it plays itself in about a minute.";
  return text;
}

// numbers_ has to be set before the body runs, since the markup builders and the legend read it
// there. The controls belong to the parents they are added to; the pointers kept here serve the
// layout and the scroll accessor.
HowToPlay::HowToPlay(Numbers numbers) : Node("HowToPlay"), numbers_(numbers) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& background = add<Panel>("HowToPlayBackground", UiTheme::BACKGROUND);
  background.set_full_rect();
  background.set_mouse_filter(MouseFilter::IGNORE);

  title_ = &add<Label>("HowToPlayTitle", "How to Play");
  auto& title = *title_;
  title.set_font_size(UIScale::f(34));
  title.set_face(FontFace::BOLD);
  title.set_align(HAlign::CENTRE);
  title.set_wrap(true);

  scroll_ = &add<ScrollContainer>("HowToPlayScroll");
  auto& column = scroll_->add<VBox>("HowToPlayColumn");
  column.set_padding(MARGIN, 0.0f, MARGIN, MARGIN);
  column.set_separation(22.0f);
  text_block(column, "IntroText", intro_markup());

  // The legend sits between two text blocks because its rows hold swatch controls, which are laid
  // out beside labels and not inside markup.
  text_block(column, "TerrainText",
             heading("Terrain") + "Terrain sits on the edges between tiles, not on the tiles themselves. Crossing an "
                                  "edge costs movement according to its kind:");
  for (Terrain::Kind kind : legend_order(numbers_.terrain_cost)) {
    const std::string key(Terrain::name_of(kind));
    auto& row = column.add<HBox>("TerrainRow_" + key);
    row.set_separation(30.0f);
    auto& swatch = row.add<TerrainSwatch>(kind, "TerrainSwatch_" + key);
    swatch.set_size_flags(SizeFlag::SHRINK_BEGIN, SizeFlag::SHRINK_CENTER);
    auto& lines = row.add<VBox>("TerrainLines_" + key);
    lines.set_separation(4.0f);
    lines.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
    auto& name = lines.add<Label>("TerrainName_" + key, capitalised(key));
    name.set_font_size(UIScale::f(17));
    name.set_face(FontFace::BOLD);
    name.set_color(BoardPalette::terrain_color(kind));
    auto& cost = lines.add<Label>("TerrainCost_" + key, cost_line(numbers_.terrain_cost[static_cast<std::size_t>(kind)]));
    cost.set_font_size(UIScale::f(15));
    cost.set_wrap(true);
    auto& note = lines.add<Label>("TerrainNote_" + key, TERRAIN_NOTES[static_cast<std::size_t>(kind)]);
    note.set_font_size(UIScale::f(13));
    note.set_color(UiTheme::TEXT_DIM);
    note.set_wrap(true);
  }
  text_block(column, "TerrainClosing",
             muted("Because edges must match between neighbouring tiles, roads join into routes and rivers into "
                   "unbroken streams. Roads are the fast lane. No character can move through another."));
  text_block(column, "ClosingText", closing_markup());
  auto& credits = column.add<Label>("CreditsLine", ContentCredits::LINE);
  credits.set_font_size(UIScale::f(10));
  credits.set_color(UiTheme::TEXT_DIM);
  credits.set_wrap(true);
  credits.set_align(HAlign::CENTRE);

  auto& back = add<Button>("BackButton", "Back");
  back.set_font_size(UIScale::f(18));
  // tree() is asked for at the press and not here, as the screen is not yet in a tree while it is
  // being constructed.
  back.pressed.connect([this] { ScreenRouter::go_to_main_menu(tree()); });
  back_ = &back;
}

// On a screen 1920 wide and 1080 high the column is 1300 wide and starts at 310, and the button
// spans 350 to 1570 and starts 920 down. With a title 130 tall the scroll area starts at 180 and
// is 1080 - 180 - 130 - 60 = 710 tall, so it ends 30 above the button.
void HowToPlay::layout_children() {
  const float button_height = 130.0f;
  // Lines longer than this are hard to read, so a wide screen keeps a column in its middle.
  const float width = std::min(size().x, MAX_COLUMN_WIDTH);
  const float left = (size().x - width) * 0.5f;
  back_->set_rect({{left + MARGIN, size().y - button_height - 30.0f}, {width - 2 * MARGIN, button_height}});
  // The title is as tall as its text, which grows with the player's text size.
  const float title_width = std::max(0.0f, size().x - 2 * MARGIN);
  // The height depends on the final width, because a wrapped title grows taller as it gets
  // narrower; 130 is the least height even for a single line.
  const float title_height = std::max(130.0f, title_->height_for_width(title_width));
  title_->set_rect({{MARGIN, 40.0f}, {title_width, title_height}});
  const float top = 50.0f + title_height;
  // Held at 0 because on a very low screen, or while the size is still zero, the subtraction goes
  // negative.
  scroll_->set_rect({{left, top}, {width, std::max(0.0f, size().y - top - button_height - 60.0f)}});
  Node::layout_children();
}

}  // namespace quillon
