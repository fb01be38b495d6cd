/*
 * Draws a compact table of names, health and shields, with the active character in the header and
 * everyone in a part that folds away. build_rows has to run before the open table can show anyone,
 * since refresh only fills rows that already exist. A press on the arrow flips `open_` and emits
 * `toggled`; the owner is expected to answer with refresh, which brings the arrow, tooltip and row
 * texts up to date. The panel sizes itself to its column, so it grows and shrinks with its
 * content.
 */
#include "ui/match/roster_panel.hpp"

#include <string>

#include "core/base/format.hpp"
#include "core/rules/character.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/ui_theme.hpp"
#include "ui/board/board_palette.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {
namespace {

// The header and the rows share these widths, which keeps their columns lined up.
constexpr float NAME_WIDTH = 300.0f;
constexpr float NUMBER_WIDTH = 96.0f;
constexpr float TEXT_BASE = 13.0f;
constexpr float PADDING = 18.0f;

// Makes an empty label of fixed minimum width; the text and the player's colour come later, from
// fill.
Label& cell(Node& parent, const std::string& name, float width, HAlign align) {
  Label& label = UiKit::text(parent, name, "", {TEXT_BASE, UiTheme::TEXT, align});
  label.set_custom_minimum_size({width, 0.0f});
  return label;
}

}  // namespace

RosterPanel::RosterPanel() : Node("RosterPanel") {
  set_mouse_filter(MouseFilter::STOP);
  auto& back = add<Panel>("RosterBack", UiTheme::PANEL.faded(0.88f));
  back.set_corner_radius(UiTheme::CORNER);
  back.set_mouse_filter(MouseFilter::IGNORE);
  back.set_full_rect();
  column_ = &add<VBox>("RosterColumn");
  column_->set_padding(PADDING);
  column_->set_separation(6.0f);
  auto& header = column_->add<HBox>("RosterHeader");
  header.set_separation(10.0f);
  header_.box = &header;
  header_.name = &cell(header, "RosterHeaderName", NAME_WIDTH, HAlign::LEFT);
  header_.health = &cell(header, "RosterHeaderHealth", NUMBER_WIDTH, HAlign::RIGHT);
  header_.shields = &cell(header, "RosterHeaderShields", NUMBER_WIDTH, HAlign::RIGHT);
  toggle_ = &header.add<Button>("RosterToggle", ARROW_CLOSED);
  toggle_->set_flat(true);
  toggle_->set_font_size(UIScale::f(TEXT_BASE));
  toggle_->set_tooltip("Show everyone's health and shields");
  toggle_->pressed.connect([this] { toggle(); });
  table_ = &column_->add<VBox>("RosterTable");
  table_->set_separation(4.0f);
  // Agrees with `open_` starting as false.
  table_->hide();
}

// Builds the labels under `parent`, which owns them; the Row only points at them. The suffix keeps
// node names apart from row to row.
RosterPanel::Row RosterPanel::make_row(Node& parent, const std::string& suffix) {
  Row row;
  row.box = &parent.add<HBox>("RosterRow_" + suffix);
  row.box->set_separation(10.0f);
  row.name = &cell(*row.box, "RosterName_" + suffix, NAME_WIDTH, HAlign::LEFT);
  row.health = &cell(*row.box, "RosterHealth_" + suffix, NUMBER_WIDTH, HAlign::RIGHT);
  row.shields = &cell(*row.box, "RosterShields_" + suffix, NUMBER_WIDTH, HAlign::RIGHT);
  return row;
}

// Both are cleared together because `rows_` points into the children of `table_`, and those
// pointers would dangle once the children are gone.
void RosterPanel::build_rows(const std::deque<Character>& characters) {
  table_->clear_children();
  rows_.clear();
  for (const Character& character : characters) rows_.push_back(make_row(*table_, std::to_string(character.player_index())));
}

// Serves the header and the table rows alike. A character who is out shows "out" for health and
// nothing for shields, still in the player's colour.
void RosterPanel::fill(Row& row, const Character& character) {
  const Color color = BoardPalette::player_color(character.player_index());
  const bool alive = character.is_alive();
  row.name->set_text(character.roster_name());
  row.health->set_text(alive ? format("%d♥", character.health()) : "out");
  row.shields->set_text(alive ? format("%d⛊", character.shields()) : "");
  for (Label* label : {row.name, row.health, row.shields}) label->set_color(color);
}

void RosterPanel::refresh(const std::deque<Character>& characters, const Character* active) {
  if (active != nullptr) {
    fill(header_, *active);
  } else {
    // With nobody active the header goes blank, so the previous character's numbers do not linger.
    for (Label* label : {header_.name, header_.health, header_.shields}) label->set_text("");
  }
  toggle_->set_text(open_ ? ARROW_OPEN : ARROW_CLOSED);
  toggle_->set_tooltip(open_ ? "Hide the others" : "Show everyone's health and shields");
  table_->set_visible(open_);
  // The rows may hold old values while the table is closed; they are filled on the first refresh
  // after it opens.
  if (!open_) return;
  std::size_t i = 0;
  for (const Character& character : characters) {
    // Rows and characters are paired by position, so the order must be the one build_rows saw.
    // Characters beyond the rows built are left out rather than read past the end.
    if (i >= rows_.size()) break;
    Row& row = rows_[i++];
    fill(row, character);
    row.box->set_opacity(character.is_alive() ? 1.0f : OUT_OPACITY);
  }
}

// Changes only the flag and the table's visibility. The characters are not kept here, so the row
// texts have to wait for the owner's refresh.
void RosterPanel::toggle() {
  open_ = !open_;
  table_->set_visible(open_);
  toggled.emit();
}

Vec2 RosterPanel::own_minimum_size() const { return column_->minimum_size(); }

void RosterPanel::layout_children() {
  const Vec2 wanted = column_->minimum_size();
  // Grows downward from where it is placed as the table opens.
  set_size(wanted);
  // The column is placed by hand at its own minimum size, before the base class lays out the
  // children.
  column_->set_rect({{0, 0}, wanted});
  Node::layout_children();
}

}  // namespace quillon
