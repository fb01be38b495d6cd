/*
 * Builds the match screen's controls and text lines and places them for portrait or landscape. The
 * constructor creates each widget once; place stores the orientation and place_bars turns it into
 * anchors and offsets. The confirm bar's height follows its text, so place_bars also runs when
 * that content changes or a new text size alters the height. The corner buttons only raise signals
 * for the owner to act on. Several methods write the same character, status and credits labels, so
 * the last call wins.
 */
#include "ui/match/match_hud.hpp"

#include "core/base/format.hpp"
#include "core/rules/character.hpp"
#include "core/rules/game_config.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/text_layout.hpp"
#include "engine/panel.hpp"
#include "engine/scene_tree.hpp"
#include "engine/texture_cache.hpp"
#include "engine/ui_theme.hpp"
#include "ui/board/board_palette.hpp"
#include "ui/board/format_cost.hpp"
#include "ui/match/action_row.hpp"
#include "ui/match/combat_banner.hpp"
#include "ui/match/event_log_panel.hpp"
#include "ui/match/hint_panel.hpp"
#include "ui/match/move_confirm_bar.hpp"
#include "ui/match/powerup_bar.hpp"
#include "ui/match/recap_card.hpp"
#include "ui/match/roster_panel.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {
namespace {

constexpr const char* RECENTRE_ICON = "assets/icons/ui_recentre.png";
constexpr std::uint32_t LOOT_COLOUR = 0x6fce6a;

// Anchored to the left or right and the top or bottom edge, at these offsets.
void place_at(Node& node, float left, float top, float right, float bottom, bool from_bottom, bool from_right) {
  // The right anchor is 1 either way. Without from_right the node stretches across the window and
  // `right` is an inset; with it both sides are measured from the right edge, so `left` must be
  // negative.
  node.set_anchors(from_right ? 1.0f : 0.0f, from_bottom ? 1.0f : 0.0f, 1.0f, from_bottom ? 1.0f : 0.0f);
  node.set_offsets(left, top, right, bottom);
}

}  // namespace

MatchHud::MatchHud() : Node("HUD") {
  // This node spans the whole window, so it must ignore the mouse or it would take the taps meant
  // for the board between the widgets.
  set_mouse_filter(MouseFilter::IGNORE);
  set_full_rect();

  auto& top = add<Panel>("TopPanel", UiTheme::PANEL.faded(0.9f));
  top.set_anchors(0, 0, 1, 0);
  top.set_offsets(0, 0, 0, TOP_PANEL_HEIGHT);
  auto& lines = top.add<VBox>("TopPanelLines");
  lines.set_full_rect();
  lines.set_padding(32.0f, 20.0f, 32.0f, 12.0f);
  lines.set_separation(4.0f);
  lines.set_mouse_filter(MouseFilter::IGNORE);
  character_ = &UiKit::text(lines, "CharacterLabel", "", {17, UiTheme::TEXT});
  character_->set_face(FontFace::BOLD);
  status_ = &UiKit::text(lines, "StatusLabel", "", {13, UiTheme::TEXT_DIM});
  credits_ = &UiKit::text(lines, "CreditsLabel", "", {13, BoardPalette::rgb(LOOT_COLOUR)});
  hover_ = &UiKit::text(lines, "HoverLabel", "", {13, BoardPalette::ACTIVE_RING});

  roster_ = &add<RosterPanel>();
  roster_->set_position({EDGE_INSET, TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP});

  auto& settings = add<Button>("SettingsButton", "⚙");
  settings.set_tooltip("Settings");
  settings.set_font_size(UIScale::f(20));
  settings.set_anchors(1, 0, 1, 0);
  // Both anchors sit on the right edge, so the offsets are negative: the button ends EDGE_INSET in
  // from the edge and starts CORNER_BUTTON further left.
  settings.set_offsets(-EDGE_INSET - CORNER_BUTTON, TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP, -EDGE_INSET,
                       TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP + CORNER_BUTTON);
  settings.pressed.connect([this] { settings_pressed.emit(); });

  auto& recentre = add<Button>("RecentreButton");
  recentre.set_tooltip("Recentre on your character");
  // When the cache returns no texture, a text symbol takes the icon's place, so the button is
  // never blank.
  if (auto icon = TextureCache::shared().get(RECENTRE_ICON)) {
    recentre.set_icon(std::move(icon));
    recentre.set_icon_size(72.0f);
  } else {
    recentre.set_text("✥");
    recentre.set_font_size(UIScale::f(20));
  }
  // Each corner button starts one button and one gap below the last. This repeats the settings
  // button's top plus that step, and speed_top builds on it, so moving one means moving those
  // below.
  const float recentre_top = TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP * 2.0f + CORNER_BUTTON;
  recentre.set_anchors(1, 0, 1, 0);
  recentre.set_offsets(-EDGE_INSET - CORNER_BUTTON, recentre_top, -EDGE_INSET, recentre_top + CORNER_BUTTON);
  recentre.pressed.connect([this] { recentre_pressed.emit(); });

  speed_ = &add<Button>("SpeedButton", "1×");
  speed_->set_tooltip("How fast the computer's turns play");
  speed_->set_font_size(UIScale::f(15));
  const float speed_top = recentre_top + CORNER_BUTTON + LANDSCAPE_COLUMN_GAP;
  speed_->set_anchors(1, 0, 1, 0);
  speed_->set_offsets(-EDGE_INSET - CORNER_BUTTON, speed_top, -EDGE_INSET, speed_top + CORNER_BUTTON);
  speed_->pressed.connect([this] { speed_pressed.emit(); });

  // The four bars in build order: log strip, powerup bar, confirm bar, action row.
  log_strip_ = &add<EventLogPanel>();
  powerups_ = &add<PowerupBar>();
  confirm_bar_ = &add<MoveConfirmBar>();
  // New text can change the height the bar needs, and in landscape that moves the action row under
  // it too.
  confirm_bar_->content_changed.connect([this] { place_bars(); });
  actions_ = &add<ActionRow>();
  hint_ = &add<HintPanel>();
  recap_ = &add<RecapCard>();
  banner_ = &add<CombatBanner>();
}

void MatchHud::place(bool landscape) {
  landscape_ = landscape;
  place_bars();
  // The recap's width differs between orientations, so its lines are laid out again. Outside a
  // tree there is no window size to use, and the recap is left as it was.
  if (recap_->visible() && !recap_lines_.empty() && tree() != nullptr) show_recap(recap_lines_, tree()->size());
}

void MatchHud::layout_children() {
  // A change of text size changes the height the move bar needs; what it says changing
  // places it already.
  if (confirm_bar_->visible() && TextLayout::reading_generation() != placed_reading_) {
    placed_reading_ = TextLayout::reading_generation();
    if (confirm_bar_height(size()) != placed_confirm_height_) place_bars();
  }
  Node::layout_children();
}

void MatchHud::place_bars() {
  const bool landscape = landscape_;
  // Both values record what this placement was based on; layout_children compares against them to
  // decide whether to place again.
  placed_confirm_height_ = confirm_bar_height(size());
  placed_reading_ = TextLayout::reading_generation();
  if (!landscape) {
    // From the bottom up; each spans the width.
    place_at(*actions_, 16.0f, -52.0f - 92.0f, -56.0f, -52.0f, true, false);
    // Offsets count up from the window's bottom edge: actions fill 52 to 144, the log strip 160 to
    // 250, the powerups 250 to 466, and the confirm bar starts at 480. Making one taller means
    // raising those above it.
    place_at(*log_strip_, EDGE_INSET, -160.0f - 90.0f, -EDGE_INSET, -160.0f, true, false);
    place_at(*powerups_, EDGE_INSET, -250.0f - 216.0f, -EDGE_INSET, -250.0f, true, false);
    // The bottom edge is fixed at 480, so a taller bar grows upwards over the board and not down
    // into the powerups.
    place_at(*confirm_bar_, EDGE_INSET, -480.0f - confirm_bar_height(size()), -EDGE_INSET, -480.0f, true, false);
    // The hint shares the confirm bar's slot, clear of the board around the player; a
    // preview puts it away.
    place_at(*hint_, EDGE_INSET, -480.0f - HintPanel::HEIGHT, -EDGE_INSET, -480.0f, true, false);
    banner_->set_anchored_centre({0.5f, 0.42f}, {CombatBanner::WIDTH, CombatBanner::HEIGHT});
    return;
  }
  // Landscape: the hint sits low on the left, clear of the column of bars.
  hint_->set_anchors(0, 1, 0, 1);
  hint_->set_offsets(EDGE_INSET, -EDGE_INSET - HintPanel::HEIGHT_LANDSCAPE, EDGE_INSET + LANDSCAPE_WIDE_COLUMN_WIDTH,
                     -EDGE_INSET);
  banner_->set_anchored_centre({0.32f, 0.5f}, {CombatBanner::WIDTH, CombatBanner::HEIGHT});
  // A column whose right edge stands in from the screen's, stacked down from the top panel;
  // a hidden bar keeps its slot.
  float y = TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP;
  // Bars of different widths line up on their right edge. y moves on by the height given, with no
  // regard to visibility, so the order of the calls below is the order on screen.
  auto stack = [&](Node& node, float width, float height) {
    place_at(node, LANDSCAPE_COLUMN_RIGHT - width, y, LANDSCAPE_COLUMN_RIGHT, y + height, false, true);
    y += height + LANDSCAPE_COLUMN_GAP;
  };
  stack(*log_strip_, LANDSCAPE_COLUMN_WIDTH, 160.0f);
  stack(*powerups_, LANDSCAPE_WIDE_COLUMN_WIDTH, 216.0f);
  // The only slot here with a varying height; a long preview pushes the action row down.
  stack(*confirm_bar_, LANDSCAPE_WIDE_COLUMN_WIDTH, confirm_bar_height(size()));
  stack(*actions_, LANDSCAPE_COLUMN_WIDTH, 92.0f);
}

float MatchHud::confirm_bar_height(Vec2 window) const {
  // A long preview line makes the bar taller than its usual slot, never shorter.
  const float usual = landscape_ ? CONFIRM_BAR_HEIGHT_LANDSCAPE : BOTTOM_CHROME_HEIGHT - 480.0f;
  const float width = landscape_ ? LANDSCAPE_WIDE_COLUMN_WIDTH : window.x - 2.0f * EDGE_INSET;
  // A window with no size yet can give a width of 0 or less; the usual height is used then, as
  // there is no width to wrap text in.
  return width > 0.0f ? std::max(usual, confirm_bar_->wanted_height(width)) : usual;
}

// Works out the slot for a given window size without reading the placed node. In portrait it
// covers the full width, including the side insets that the bar itself leaves free.
Rect MatchHud::confirm_bar_rect(Vec2 window) const {
  const float height = confirm_bar_height(window);
  if (!landscape_) return {{0.0f, window.y - 480.0f - height}, {window.x, height}};
  // Repeats the landscape stack by hand: the gap under the top panel, the log strip's 160, a gap,
  // the powerup bar's 216 and a gap. It must change together with the stack calls in place_bars.
  const float top = TOP_PANEL_HEIGHT + LANDSCAPE_COLUMN_GAP * 3.0f + 160.0f + 216.0f;
  return {{window.x + LANDSCAPE_COLUMN_RIGHT - LANDSCAPE_WIDE_COLUMN_WIDTH, top}, {LANDSCAPE_WIDE_COLUMN_WIDTH, height}};
}

void MatchHud::show_recap(const std::vector<std::string>& lines, Vec2 window) {
  // place passes recap_lines_ itself, which makes this a self-assignment; std::vector keeps its
  // contents then. The copy lets the recap be laid out again after a turn of the screen.
  recap_lines_ = lines;
  const float width = landscape_ ? LANDSCAPE_WIDE_COLUMN_WIDTH : window.x - 2.0f * EDGE_INSET;
  // Must come before wanted_height, which takes no arguments and depends on the lines and width
  // handed over here.
  recap_->show_lines(lines, width);
  const float height = recap_->wanted_height();
  // The bottom edge is fixed and the card grows upwards. It uses the hint's place in both
  // orientations: above the 480 line in portrait, the lower left corner in landscape.
  if (!landscape_) {
    place_at(*recap_, EDGE_INSET, -480.0f - height, -EDGE_INSET, -480.0f, true, false);
  } else {
    recap_->set_anchors(0, 1, 0, 1);
    recap_->set_offsets(EDGE_INSET, -EDGE_INSET - height, EDGE_INSET + width, -EDGE_INSET);
  }
}

void MatchHud::show_turn(const Character& active, int round, double movement_left) {
  character_->set_text(format("%s — %s", active.roster_name().c_str(), active.is_ai() ? "AI" : "Your turn"));
  // The hand size is cast because %d expects an int and size() returns a wider unsigned type.
  status_->set_text(format("Round %d   •   Movement %s   •   Powerups %d/%d", round, format_cost(movement_left).c_str(),
                           static_cast<int>(active.hand().size()), GameConfig::POWERUP_HAND_LIMIT));
}

void MatchHud::show_credits(int balance, int found, bool kept) {
  // With nothing found the bracket is dropped, and `kept` has no effect.
  if (found <= 0) {
    credits_->set_text(format("Credits %d", balance));
  } else if (kept) {
    credits_->set_text(format("Credits %d   (+%d this match, kept when it ends)", balance, found));
  } else {
    // Promising to keep what a guest or a signed-out player finds would be untrue: the
    // match's end banks nothing for them and its log line gives the reason. The reason
    // itself is too long for this line on a phone held upright.
    credits_->set_text(format("Credits %d   (+%d this match, not kept)", balance, found));
  }
}

void MatchHud::hide_credits() { credits_->set_text(""); }

void MatchHud::show_carried(int credits) { credits_->set_text(format("Carrying %d credits", credits)); }

void MatchHud::show_speed(int speed) {
  // Speed 0 stands for skipping and gets a word and its own tooltip; 2 gives "2×".
  speed_->set_text(speed == 0 ? "Skip" : format("%d×", speed));
  speed_->set_tooltip(speed == 0 ? "The computer's turns play at once; a recap tells what happened"
                                 : "How fast the computer's turns play");
}

void MatchHud::show_status(const std::string& text) { status_->set_text(text); }

void MatchHud::show_ending(const std::string& character_text, int rounds) {
  character_->set_text(character_text);
  status_->set_text(format("Match over after %d rounds", rounds));
  // Clears the hover text, which would otherwise stay under the result. The credits line is left
  // as it is.
  hover_->set_text("");
}

void MatchHud::set_hover(const std::string& text) { hover_->set_text(text); }

}  // namespace quillon
