/*
 * Draws a fight from table_ and turns presses into calls on it. The table settles a draw or a call
 * at once, so the screen keeps an earlier picture in held_ and shows that until the computer's
 * pause and animations are over. Changes call request_redraw(), and update() then redraws the rows
 * from a single picture. busy_ refuses presses while an animation or choice is pending,
 * presenting_ marks the stretch a tap may skip, and closing_ lets the screen close once. The
 * shown_ lists remember what was last drawn, so unchanged cards stay still.
 */
#include "ui/combat/combat_screen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/sound_effects.hpp"
#include "core/base/format.hpp"
#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"
#include "core/rules/game_config.hpp"
#include "core/rules/powerup_data.hpp"
#include "core/rules/powerup_ids.hpp"
#include "core/settings/user_prefs.hpp"
#include "engine/app.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/cards/ability_flourish.hpp"
#include "ui/cards/card_view.hpp"
#include "ui/cards/hand_chart_panel.hpp"
#include "ui/combat/hand_breakdown_panel.hpp"
#include "ui/combat/hand_swap_panel.hpp"
#include "ui/combat/pickpocket_choice_panel.hpp"
#include "ui/cards/powerup_card_view.hpp"
#include "ui/combat/rooted_choice_panel.hpp"
#include "ui/widgets/ui_scale.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {
namespace {

constexpr Color BACKDROP{0.043f, 0.051f, 0.067f, 0.97f};
constexpr Color BAR_FILL{0.075f, 0.086f, 0.110f, 1.0f};
constexpr float CARD_GAP = 16.0f;
// The padding, the gap and the two button heights are used to build the bar and again in
// bar_height(), so a change made in one of those places alone would cut or stretch the bar.
constexpr float BAR_PADDING = 20.0f;
constexpr float BAR_GAP = 14.0f;
// A fingertip (7 mm) is 133 units at a phone's width; the bar's buttons keep clear of it.
constexpr float UPPER_BUTTON_HEIGHT = 136.0f;
constexpr float PRIMARY_HEIGHT = 144.0f;
constexpr float CHART_BUTTON_SIZE = 136.0f;
constexpr float COLUMN_GAP = 10.0f;
// Landscape: the margin at the window's edges and the gap between the two columns.
constexpr float WIDE_MARGIN = 32.0f;
constexpr float WIDE_GAP = 56.0f;
constexpr float WIDE_TOP = 16.0f;
// Two columns of the fight's rows need about this much width in portrait units; a
// squarer landscape window shows them somewhat smaller rather than cut.
constexpr float WIDE_STAGE_WIDTH = 1800.0f;
// These are the link targets written by redraw_result. The click handler compares with YOUR_LINK
// and treats any other target as the opponent's.
constexpr const char* YOUR_LINK = "you";
constexpr const char* THEIR_LINK = "opponent";
constexpr Color READING_COLOR{0xf5 / 255.0f, 0xe0 / 255.0f, 0x7a / 255.0f, 1.0f};  // f5e07a

// A card size that lets `count` cards stand side by side in a column `room` wide.
Vec2 fitted(Vec2 preferred, std::size_t count, float room) {
  // A count of 0 is taken as 1 to avoid dividing by zero. Five cards of 160 by 240 in a room of
  // 664 leave (664 - 64) / 5 = 120 each, so they become 120 by 180; with more room they stay at
  // the preferred size.
  const float n = static_cast<float>(std::max<std::size_t>(count, 1));
  const float width = std::min(preferred.x, (room - CARD_GAP * (n - 1.0f)) / n);
  return {width, width * preferred.y / preferred.x};
}

// Drops the views a row was given last time, those still waiting to arrive included: a
// row redrawn twice in one frame must not keep both sets.
template <typename T>
void drop(std::vector<T*>& views) {
  for (T* view : views) view->queue_free();
  // The list is emptied at once, so no pointer to a view on its way out is used again.
  views.clear();
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Makes a std::string of the name, which gives callers a c_str() to pass to format.
std::string category(int score) { return std::string(HandEvaluator::category_name(score)); }

}  // namespace

CombatScreen::CombatScreen(MatchFlow& flow) : Node("CombatScreen"), table_(flow) {
  const int speed = UserPrefs::computer_speed();
  // A stored speed of 0 or less is read as a pace of 4; any other value is used as it is.
  pace_ = speed <= 0 ? 4.0 : static_cast<double>(speed);
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  // build() has to come first, because redraw() writes through the node pointers it fills, and the
  // table is opened before its first picture is drawn.
  build();
  table_.open();
  redraw();
}

// Only raises a flag. The card views are replaced later in update(), not underneath the handler of
// the very view that was tapped.
void CombatScreen::request_redraw() { redraw_pending_ = true; }

// While held_ is set the table may already be a step ahead, so drawing code has to read the fight
// from here and not from the table's live hands.
CombatScreen::Picture CombatScreen::shown() const { return held_ ? *held_ : table_.picture(); }

void CombatScreen::update(double /*seconds*/) {
  if (skip_) {
    // Played ahead here rather than in the tap's handler, so every timer and tween of the
    // screen runs in its usual order.
    skip_ = false;
    // Steps the tree forward until the presentation ends, with SKIP_ROUNDS as a bound in case it
    // does not. skip_ is lowered first, so an update() reached from inside the loop does not start
    // another.
    for (int round = 0; round < SKIP_ROUNDS && presenting_; ++round) update_tree(SKIP_STEP);
  }
  // Once per frame however many changes came in it, so that a card new to this frame
  // keeps its arrival.
  if (!redraw_pending_) return;
  // Lowered before drawing, because the layout run by redraw() may ask for one more redraw when
  // the row width changes. Clearing the flag afterwards would lose that request.
  redraw_pending_ = false;
  redraw();
}

CombatScreen::~CombatScreen() = default;

// Creates the nodes once and stores pointers to those that change. Texts left empty here,
// visibility and cards are filled in by the redraw functions, sizes and positions by
// layout_children(). The order of the add calls is the order of the rows.
void CombatScreen::build() {
  stage_ = &add<Node>("CombatStage");
  // With the pivot in the top left corner, the scale set in layout_children() leaves the stage's
  // origin in the corner of the window.
  stage_->set_pivot({0.0f, 0.0f});
  stage_->set_mouse_filter(MouseFilter::PASS);
  backdrop_ = &stage_->add<Panel>("CombatBackdrop", BACKDROP);
  backdrop_->set_mouse_filter(MouseFilter::IGNORE);

  scroll_ = &stage_->add<ScrollContainer>("CombatScroll");
  column_ = &scroll_->add<VBox>("CombatColumn");
  column_->set_separation(COLUMN_GAP);
  column_->set_mouse_filter(MouseFilter::PASS);

  header_row_ = &UiKit::row(*column_, "HeaderRow", CARD_GAP, BoxContainer::Align::CENTRE);
  HBox& header_row = *header_row_;
  header_row.set_mouse_filter(MouseFilter::PASS);
  header_ = &UiKit::text(header_row, "CombatHeader", "", UiKit::centred(20));
  header_->set_face(FontFace::BOLD);
  header_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::SHRINK_CENTER);
  // Beside the header, where it takes none of the action row's width.
  chart_ = &header_row.add<Button>("HandChartButton", "Hands");
  chart_->set_font_size(UIScale::f(14));
  chart_->set_custom_minimum_size({CHART_BUTTON_SIZE, CHART_BUTTON_SIZE});
  chart_->set_tooltip("The poker hands, strongest first");
  chart_->pressed.connect([this] { open_hand_chart(); });
  instruction_ = &UiKit::text(*column_, "InstructionLine", "", UiKit::centred(14, UiTheme::TEXT_DIM));

  // One column in portrait; in landscape the fight's cards beside the player's own rows,
  // under the header that spans both.
  rows_ = &column_->add<BoxContainer>("CombatRows", true);
  rows_->set_separation(COLUMN_GAP);
  rows_->set_mouse_filter(MouseFilter::PASS);
  rows_->set_size_flags(SizeFlag::FILL, SizeFlag::EXPAND_FILL);
  // Each column scrolls by itself in landscape; in portrait each is as tall as its rows
  // and the whole screen scrolls as one.
  const auto side_column = [this](const std::string& name, ScrollContainer*& scroll) -> VBox* {
    // The parameter is a reference to the member pointer, so one call fills fight_scroll_ or
    // player_scroll_ and returns the column inside it.
    scroll = &rows_->add<ScrollContainer>(name + "Scroll");
    scroll->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
    auto& column = scroll->add<VBox>(name + "Column");
    column.set_separation(COLUMN_GAP);
    column.set_mouse_filter(MouseFilter::PASS);
    return &column;
  };
  fight_column_ = side_column("Fight", fight_scroll_);
  player_column_ = side_column("Player", player_scroll_);
  VBox* column = fight_column_;
  opponent_line_ = &UiKit::text(*column, "OpponentLine", "", UiKit::centred(14));
  opponent_row_ = &UiKit::row(*column, "OpponentCards", CARD_GAP, BoxContainer::Align::CENTRE);
  UiKit::text(*column, "CommunityLabel", "", UiKit::centred(13, UiTheme::TEXT_DIM)).set_text("Community");
  community_row_ = &UiKit::row(*column, "CommunityCards", CARD_GAP, BoxContainer::Align::CENTRE);
  hand_label_ = &UiKit::text(*column, "HandLabel", "", UiKit::centred(13, UiTheme::TEXT_DIM));
  hand_label_->set_text("Your hand");
  // Stands in for the label above the hole while it reads the hand, so it costs no room.
  reading_ = &UiKit::text(*column, "HandReading", "", UiKit::centred(13, READING_COLOR));
  hole_row_ = &UiKit::row(*column, "HoleCards", CARD_GAP, BoxContainer::Align::CENTRE);
  hole_row_->set_mouse_filter(MouseFilter::PASS);

  // From here on the same local name stands for the player's column, so rows added below this line
  // go to the right-hand side in landscape.
  column = player_column_;
  message_ = &column->add<RichTextLabel>("MessageLine");
  UIScale::rich_font(*message_, 16);
  message_->set_default_color(MESSAGE_COLOR);
  message_->set_align(HAlign::CENTRE);
  message_->set_custom_minimum_size({0.0f, 56.0f});

  status_ = &UiKit::text(*column, "StatusLine", "", UiKit::centred(15));
  powerup_heading_ = &UiKit::text(*column, "PowerupHeading", "", UiKit::centred(13, UiTheme::TEXT_DIM));
  powerup_heading_->set_text("Your powerups — tap to play");
  powerup_row_ = &UiKit::row(*column, "PowerupRow", CARD_GAP, BoxContainer::Align::CENTRE);
  powerup_row_->set_mouse_filter(MouseFilter::PASS);
  powerup_note_ = &UiKit::text(*column, "PowerupNote", "", UiKit::centred(14, UiTheme::TEXT_DIM));

  result_ = &column->add<VBox>("ResultBox");
  result_->set_separation(18.0f);
  result_->set_mouse_filter(MouseFilter::PASS);
  result_->set_padding(0.0f, 24.0f, 0.0f, 24.0f);
  headline_ = &UiKit::text(*result_, "ResultHeadline", "", UiKit::centred(30));
  headline_->set_face(FontFace::BOLD);
  auto rich_row = [this](const std::string& name) -> RichTextLabel& {
    auto& label = result_->add<RichTextLabel>(name);
    UIScale::rich_font(label, 18);
    label.set_align(HAlign::CENTRE);
    return label;
  };
  your_hand_ = &rich_row("ResultYou");
  their_hand_ = &rich_row("ResultOpponent");
  closing_line_ = &rich_row("ResultClosing");
  eliminated_line_ = &rich_row("ResultEliminated");
  for (RichTextLabel* link : {your_hand_, their_hand_}) {
    link->link_clicked.connect([this](const std::string& target) { open_hand(target == YOUR_LINK); });
  }

  // The bar belongs to the stage and not to the scroll container, so it stays in place while the
  // rows move.
  bar_ = &stage_->add<Panel>("ActionBar", BAR_FILL);
  auto& bar_column = bar_->add<VBox>("ActionColumn");
  bar_column.set_full_rect();
  bar_column.set_separation(BAR_GAP);
  bar_column.set_mouse_filter(MouseFilter::PASS);
  bar_row_ = &bar_column.add<HBox>("ActionRow");
  bar_row_->set_separation(BAR_GAP);
  bar_row_->set_mouse_filter(MouseFilter::PASS);
  fold_ = &bar_row_->add<Button>("FoldButton", "Fold");
  fold_->set_font_size(UIScale::f(17));
  fold_->set_text_color(FOLD_COLOR);
  fold_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  fold_->set_stretch_ratio(2.0f);
  fold_->set_custom_minimum_size({0.0f, UPPER_BUTTON_HEIGHT});
  fold_->pressed.connect([this] { press_fold(); });
  auto_ = &bar_row_->add<Button>("AutoButton", "Auto");
  auto_->set_font_size(UIScale::f(17));
  auto_->set_tooltip("Let the engine play this hand for you");
  auto_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  auto_->set_custom_minimum_size({0.0f, UPPER_BUTTON_HEIGHT});
  auto_->pressed.connect([this] { press_auto(); });

  primary_ = &bar_column.add<Button>("PrimaryButton", "Keep all");
  primary_->set_font_size(UIScale::f(22));
  primary_->set_face(FontFace::BOLD);
  primary_->set_custom_minimum_size({0.0f, PRIMARY_HEIGHT});
  primary_->pressed.connect([this] { press_primary(); });

}

// Drawing ------------------------------------------------------------------------------

void CombatScreen::redraw() {
  // One picture is taken for the whole redraw and handed to each part, so that all rows show the
  // same moment of the fight.
  const Picture p = shown();
  const CombatTable::Fighter& me = p.me;
  const CombatTable::Fighter& them = p.them;
  header_->set_text(format("%s is attacking", (table_.human_is_attacker() ? me : them).short_name.c_str()));
  instruction_->set_text(instruction_text());
  instruction_->set_visible(!instruction_->text().empty());

  const CombatTable::Hand& theirs = p.theirs;
  if (p.complete()) {
    opponent_line_->set_text(format("%s   %d♥ %d⛊   %s", them.short_name.c_str(), them.health, them.shields,
                                    category(theirs.final_score).c_str()));
  } else {
    opponent_line_->set_text(format("%s   %d♥ %d⛊   holds %zu cards, %d draws left", them.short_name.c_str(),
                                    them.health, them.shields, theirs.hole.size(), theirs.swaps_left));
  }
  std::string status = format("%s   %d♥   %d⛊", me.roster_name.c_str(), me.health, me.shields);
  if (me.shields == 0) status += "   — no shields left";
  status_->set_text(status);
  // Both conditions are needed: 0 shields with 1 health changes the colour, 1 shield with 1 health
  // does not.
  status_->set_color(me.shields == 0 && me.health <= 1 ? LOW_STATUS_COLOR : UiTheme::TEXT);

  redraw_opponent(p);
  redraw_community(p);
  redraw_hole(p);
  redraw_powerups(p);
  redraw_buttons(p);
  redraw_result(p);
  redraw_reading(p);
}

void CombatScreen::redraw_reading(const Picture& p) {
  // A held picture is never read, since the table behind it has already moved on and its reading
  // would not match the cards on show.
  const bool choosing = !held_ && (p.draw_stage() || p.stage == CombatTable::Stage::POWERUPS);
  if (!choosing || !UserPrefs::show_fight_odds()) {
    reading_->set_visible(false);
    hand_label_->set_visible(true);
    return;
  }
  // Worked out once for each set of cards the player sees, not at every redraw.
  std::vector<int> cards = p.mine.hole;
  // The list is a key for the cards on view, with -1 between its sections so that a card moving
  // from one section to the next changes it. A hole of 3 and 7, no wilds, community card 20 and
  // two unseen opposing cards give 3, 7, -1, -1, 20, -1, 2.
  cards.push_back(-1);
  cards.insert(cards.end(), p.mine.wilds.begin(), p.mine.wilds.end());
  cards.push_back(-1);
  cards.insert(cards.end(), p.community.begin(), p.community.end());
  cards.push_back(-1);
  cards.push_back(static_cast<int>(p.theirs.hole.size()));
  // Of the opponent's hole, the count goes in and then just the cards the player has seen. A newly
  // revealed card changes the key and so brings a new reading.
  for (const int seen : p.mine.revealed) {
    const auto at = static_cast<std::size_t>(seen);
    if (seen >= 0 && at < p.theirs.hole.size()) cards.push_back(p.theirs.hole[at]);
  }
  cards.insert(cards.end(), p.theirs.wilds.begin(), p.theirs.wilds.end());
  // The reading is also taken again after the line was hidden, even for equal cards. cards is
  // moved from here, so it must not be used below.
  if (cards != read_for_ || !reading_->visible()) {
    read_for_ = std::move(cards);
    const CombatTable::Reading reading = table_.reading();
    reading_->set_text(reading.hand.empty()
                           ? std::string()
                           : format("%s · Win about %d %%", reading.hand.c_str(), reading.win_percent));
  }
  // Exactly one of the two lines is visible: an empty reading brings the plain label back.
  reading_->set_visible(!reading_->text().empty());
  hand_label_->set_visible(!reading_->visible());
}

std::string CombatScreen::reading_text() const { return reading_->visible() ? reading_->text() : std::string(); }

// One swap left gives "1 swap left", two give "2 swaps left". Stages without an instruction return
// an empty text, which makes redraw() hide the line.
std::string CombatScreen::instruction_text() const {
  const Picture p = shown();
  switch (p.stage) {
    case CombatTable::Stage::FIRST_DRAW:
    case CombatTable::Stage::SECOND_DRAW: {
      const int left = p.mine.swaps_left;
      if (left <= 0) return "No swaps left this fight";
      return format("Tap cards to swap — %d swap%s left this fight (%s)", left, left == 1 ? "" : "s",
                    table_.human_is_attacker() ? "attacking" : "defending");
    }
    case CombatTable::Stage::POWERUPS:
      return "Last chance to play a powerup, then call";
    default:
      return {};
  }
}

// The wording has to follow the branches of press_primary(). In a draw stage no selection reads
// "Keep all", and two selected cards read "Throw away 2".
std::string CombatScreen::primary_text() const {
  const Picture p = shown();
  if (p.complete()) return "Continue";
  if (p.draw_stage()) {
    return selected_.empty() ? std::string("Keep all") : format("Throw away %zu", selected_.size());
  }
  if (p.stage == CombatTable::Stage::POWERUPS) return "Call";
  return "Continue";
}

void CombatScreen::redraw_opponent(const Picture& p) {
  const CombatTable::Hand& theirs = p.theirs;
  const CombatTable::Hand& mine = p.mine;
  const bool complete = p.complete();
  // At the end the resolved hole is shown if there is one; otherwise the hole as it was held.
  const std::vector<int>& cards = complete && !theirs.resolved_hole.empty() ? theirs.resolved_hole : theirs.hole;
  drop(opponent_views_);
  const Vec2 size = fitted(OPPONENT_CARD, cards.size(), row_width_);
  // The first drawing deals nothing in; later a card new to its place deals in and one
  // turned face up flips, the showdown's in a row.
  const bool first = shown_opponent_.empty();
  // The counters rise only for cards that animate, so the delays have no holes: the first starts
  // at 0, the second after one stagger, wherever they stand in the row.
  int flips = 0;
  int deals = 0;
  std::vector<bool> face_ups;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const int position = static_cast<int>(i);
    const bool face_up = complete || mine.has_seen(position);
    auto& view = opponent_row_->add<CardView>(size, format("OpponentCard%zu", i));
    opponent_views_.push_back(&view);
    view.setup(cards[i], face_up);
    view.set_wild(face_up && theirs.is_wild(position));
    face_ups.push_back(face_up);
    if (first) continue;
    // Compared place by place: with 5 and 9 shown before and 5 and 12 now, the first stays still
    // and the second is dealt in. A card that was here is flipped only if it was face down last
    // time.
    const bool was_here = i < shown_opponent_.size() && shown_opponent_[i] == cards[i];
    if (!was_here) {
      view.animate_deal(DEAL_STAGGER * deals++, pace_);
    } else if (face_up && !shown_face_up_[i]) {
      view.animate_flip(FLIP_STAGGER * flips++, pace_);
    }
  }
  // Both lists are replaced together and keep the same length, which lets the test above use one
  // index for both.
  shown_opponent_ = cards;
  shown_face_up_ = std::move(face_ups);
}

void CombatScreen::redraw_community(const Picture& p) {
  const std::vector<int>& cards = p.community;
  drop(community_views_);
  // Sized for the full number of community cards from the start, so the cards on the table do not
  // shrink as more arrive. Places still open get a faded empty view.
  const Vec2 community = fitted(COMMUNITY_CARD, static_cast<std::size_t>(GameConfig::COMMUNITY_CARD_COUNT), row_width_);
  int fresh = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(GameConfig::COMMUNITY_CARD_COUNT); ++i) {
    auto& view = community_row_->add<CardView>(community, format("CommunityCard%zu", i));
    community_views_.push_back(&view);
    if (i < cards.size()) {
      view.setup(cards[i], true);
      const bool is_new = i >= shown_community_.size() || shown_community_[i] != cards[i];
      if (is_new) view.animate_flip(FLIP_STAGGER * fresh++, pace_);
    } else {
      view.setup(Card::NONE, false);
      view.set_opacity(EMPTY_SLOT_OPACITY);
    }
  }
  shown_community_ = cards;
}

void CombatScreen::redraw_hole(const Picture& p) {
  const CombatTable::Hand& mine = p.mine;
  const bool complete = p.complete();
  const std::vector<int>& cards = complete && !mine.resolved_hole.empty() ? mine.resolved_hole : mine.hole;
  // Cards can be chosen only in a live draw stage with swaps left, never on a held picture or on
  // the result.
  const bool selectable = !complete && !held_ && p.draw_stage() && mine.swaps_left > 0;
  drop(hole_views_);
  const Vec2 size = fitted(HOLE_CARD, cards.size(), row_width_);
  int fresh = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const int position = static_cast<int>(i);
    auto& view = hole_row_->add<CardView>(size, format("HoleCard%zu", i));
    view.setup(cards[i], true);
    view.set_wild(mine.is_wild(position));
    view.set_selected(contains(selected_, position));
    view.set_selectable(selectable);
    view.toggled.connect([this, position](CardView&) { toggle_hole(position); });
    // Looks for the card anywhere in the last hole, unlike the opponent's row: one that merely
    // changed its place is not dealt again. The list is empty at first, so the opening hand is
    // dealt in whole.
    if (!contains(shown_hole_, cards[i])) view.animate_deal(DEAL_STAGGER * fresh++, pace_);
    hole_views_.push_back(&view);
  }
  shown_hole_ = cards;
}

void CombatScreen::redraw_powerups(const Picture& p) {
  const bool complete = p.complete();
  powerup_heading_->set_visible(!complete);
  drop(powerup_views_);
  const CombatTable::Fighter& me = p.me;
  std::vector<std::string> usable;
  for (const std::string& id : me.powerups) {
    // Board-only cards stay in the hand but get no view here. Once the fight is over the row and
    // the note are both hidden; before that exactly one of them shows.
    if (!GameConfig::is_board_only_powerup(id)) usable.push_back(id);
  }
  powerup_row_->set_visible(!complete && !usable.empty());
  powerup_note_->set_visible(!complete && usable.empty());
  // Tells an empty hand from one that holds nothing but board-only cards.
  powerup_note_->set_text(me.powerups.empty() ? "No powerups in hand — find a gold mine on the board"
                                              : "No powerups for a fight — find a gold mine on the board");
  if (complete) return;
  for (std::size_t i = 0; i < usable.size(); ++i) {
    auto& card = powerup_row_->add<PowerupCardView>(usable[i], usable[i] == me.signature, true);
    card.set_name(format("PowerupCard%zu", i));
    card.set_card_size(POWERUP_CARD);
    // The refusal comes from the picture, so during a held presentation it matches the cards on
    // show.
    card.set_refusal(p.card_reason(usable[i]));
    powerup_views_.push_back(&card);
    card.pressed.connect([this](const std::string& id) { press_powerup(id); });
  }
}

// Used when only a selection changed. Redrawing the buttons alone keeps the card views alive,
// where a full redraw would build them all anew.
void CombatScreen::redraw_buttons() { redraw_buttons(shown()); }

void CombatScreen::redraw_buttons(const Picture& p) {
  const bool complete = p.complete();
  primary_->set_text(primary_text());
  bar_row_->set_visible(!complete);
  auto_->set_visible(!complete);
  fold_->set_visible(!complete);
  const std::string& fold_reason = p.fold_reason;
  fold_->set_disabled(!fold_reason.empty());
  // Looks at the whole hand, board-only cards included, and not at the usable ones alone.
  if (p.me.powerups.empty()) {
    fold_->set_text("Fold (take the hit)");
    fold_->set_tooltip(fold_reason.empty() ? "No powerup to discard, so conceding costs you the hit." : fold_reason);
  } else {
    fold_->set_text("Fold (−1 card)");
    fold_->set_tooltip(fold_reason.empty() ? "Concede now and discard a powerup instead of taking the hit."
                                           : fold_reason);
  }
  // The bar loses its upper row when the fight is complete, so its height and the space above it
  // are worked out again.
  layout_children();
}

void CombatScreen::redraw_result(const Picture& p) {
  const bool complete = p.complete();
  // True on the redraw that first reveals the result, as result_ is still hidden from the earlier
  // ones. Later redraws, such as after a turn of the window, do not repeat the sound or the
  // animation.
  const bool arriving = complete && !result_->visible();
  if (arriving) SoundEffects::play_hit(p.outcome.hit);
  result_->set_visible(complete);
  if (!complete) return;
  const CombatTable::Outcome& outcome = p.outcome;
  const CombatTable::Fighter& them = p.them;
  headline_->set_text(outcome.human_won ? "You win" : "You lose");
  headline_->set_color(outcome.human_won ? WIN_COLOR : LOSE_COLOR);
  // The names go into markup, so they are escaped first; otherwise a bracket in one could be read
  // as a tag.
  your_hand_->set_markup(format("You: [url=%s]%s[/url]", YOUR_LINK,
                                RichText::escape(category(p.mine.final_score)).c_str()));
  their_hand_->set_markup(format("%s: [url=%s]%s[/url]", RichText::escape(them.short_name).c_str(), THEIR_LINK,
                                 RichText::escape(category(p.theirs.final_score)).c_str()));
  const std::string loser = RichText::escape(outcome.loser_display_name);
  std::string closing;
  std::string eliminated;
  // A fold is tested first because it can be fatal too and then needs both lines: how it was
  // folded and who is eliminated. In the other cases the closing line says it all, and the second
  // line stays empty and hidden.
  if (outcome.folded) {
    const std::string folder = outcome.human_folded ? std::string("You") : RichText::escape(them.display_name);
    closing = outcome.fold_was_bought
                  ? format("[i]%s folded, discarding a powerup to walk away clean[/i]", folder.c_str())
                  : format("[i]%s folded with nothing to pay, and took the hit[/i]", folder.c_str());
    if (outcome.was_fatal) {
      eliminated = format("[b][color=#%s]%s is eliminated[/color][/b]", UiTheme::DANGER.to_hex().c_str(), loser.c_str());
    }
  } else if (outcome.damage_prevented) {
    closing = "[i]Counterpunch — no damage dealt[/i]";
  } else if (outcome.was_fatal) {
    closing = format("[b]%s is eliminated[/b]", loser.c_str());
  } else {
    closing = format("%s takes a hit", loser.c_str());
  }
  closing_line_->set_markup(closing);
  eliminated_line_->set_markup(eliminated);
  eliminated_line_->set_visible(!eliminated.empty());
  // Both are needed: in portrait the whole screen scrolls as one, in landscape the result lies in
  // the player's own scrolling column.
  scroll_->scroll_to_end();
  player_scroll_->scroll_to_end();
  if (arriving) animate_hit(p);
}

void CombatScreen::animate_hit(const Picture& p) {
  const Combat::Hit hit = p.outcome.hit;
  if (hit == Combat::Hit::NONE || p.outcome.damage_prevented) return;
  // The line of the side that lost is the one that moves.
  Label* line = p.outcome.human_won ? opponent_line_ : status_;
  Tween& shake = line->create_tween();
  shake.property_from(
      [line](double t) {
        // Side to side, dying away; the column puts it back at its next layout.
        const float dx = SHAKE_AMPLITUDE * static_cast<float>(std::sin(t * 6.0 * 3.14159265) * (1.0 - t));
        // dx changes the line's width and tint, not its position. The sine makes three full swings
        // as t runs from 0 to 1, and its absolute value gives six pulses, each weaker than the
        // last. A dx of 10 means a width of 1.04 and green and blue at 0.7.
        line->set_pivot({0.5f, 0.5f});
        line->set_scale({1.0f + std::abs(dx) * 0.004f, 1.0f});
        line->set_modulate(Color(1.0f, 1.0f - std::abs(dx) * 0.03f, 1.0f - std::abs(dx) * 0.03f, line->opacity()));
      },
      0.0, 1.0, paced(SHAKE_TIME));
  // Sets the exact resting values, so no rounding left over from the last step stays on a line
  // that is used again.
  shake.callback([line] {
    line->set_scale({1.0f, 1.0f});
    line->set_modulate(Color(1.0f, 1.0f, 1.0f, line->opacity()));
  });

  // The pip the hit took floats up from the closing line and fades.
  auto& pip = stage_->add<Label>("HitPip", hit == Combat::Hit::SHIELD ? "−1 ⛊" : "−1 ♥");
  pip.set_font_size(UIScale::f(24));
  pip.set_face(FontFace::BOLD);
  pip.set_color(hit == Combat::Hit::SHIELD ? UiTheme::TEXT : LOSE_COLOR);
  pip.set_align(HAlign::CENTRE);
  pip.set_mouse_filter(MouseFilter::IGNORE);
  // Invisible until the first step of the tween, since the pip has no place before that.
  pip.set_opacity(0.0f);
  Tween& rise = pip.create_tween();
  // Placed at every step from where the closing line stands, which the result's first
  // layout only settles after this.
  rise.property_from(
      [this, &pip](double t) {
        // The stage may be scaled, so both corners of the line are brought into its own units and
        // the size is taken from their difference.
        const Rect global = closing_line_->global_rect();
        const Vec2 at = stage_->to_local(global.position);
        const Vec2 size = stage_->to_local(global.position + global.size) - at;
        // Beside the line's centred words, clear of the lines above it as it rises.
        pip.set_rect({{at.x + size.x * PIP_SHIFT, at.y - PIP_RISE * static_cast<float>(t)}, size});
      },
      0.0, 1.0, paced(PIP_TIME), Easing::QUAD_OUT);
  // Runs alongside the rise, so the pip fades while it moves. The callback afterwards removes it,
  // which is why the steps may hold it by reference.
  rise.parallel().property_from([&pip](double a) { pip.set_opacity(static_cast<float>(a)); }, 1.0, 0.0,
                                paced(PIP_TIME), Easing::QUAD_IN);
  rise.callback([&pip] { pip.queue_free(); });
}

// The text is read as markup, so plain text that may hold brackets must be escaped by the caller.
// No redraw touches this line; a message stays until the next one.
void CombatScreen::flash(const std::string& markup) { message_->set_markup(markup); }

// The main button alone needs 144 + 40 = 184; with the upper row it is 184 + 136 + 14 = 334. The
// held picture is asked first, so the bar does not shrink before the result is shown.
float CombatScreen::bar_height() const {
  const float primary = PRIMARY_HEIGHT + BAR_PADDING * 2.0f;
  const bool complete = held_ ? held_->complete() : table_.is_complete();
  return complete ? primary : primary + UPPER_BUTTON_HEIGHT + BAR_GAP;
}

float CombatScreen::stage_scale(Vec2 window) {
  // Portrait and square windows stay at 1. A landscape window 2700 wide gets at most 2700 / 1800 =
  // 1.5, less if its height allows less. The result never falls below 1.
  if (window.x <= window.y) return 1.0f;
  // The short side holds what the portrait's width holds, so that text, cards and
  // controls keep their portrait size instead of shrinking to fit 1920 units.
  const float scale = std::min(window.y / App::REFERENCE_WIDTH, window.x / WIDE_STAGE_WIDTH);
  return std::max(1.0f, scale);
}

void CombatScreen::layout_children() {
  const Vec2 window = size();
  const float scale = stage_scale(window);
  // The stage is laid out in unscaled units and then enlarged to fill the window: at a scale of
  // 1.5, a window of 2700 by 1500 is laid out as 1800 by 1000.
  const Vec2 stage = window / scale;
  const bool wide = window.x > window.y;
  stage_->set_rect({{0.0f, 0.0f}, stage});
  stage_->set_scale({scale, scale});
  const float bar = bar_height();
  rows_->set_vertical(!wide);
  float row_width = COLUMN_WIDTH;
  if (wide) {
    // The fight's cards on the left over the whole height; the player's rows on the
    // right, ending above the bar that stands under them.
    const float half = (stage.x - WIDE_MARGIN * 2.0f - WIDE_GAP) * 0.5f;
    // A stage 1800 wide gives each column (1800 - 64 - 56) / 2 = 840, and the card rows are fitted
    // to that width.
    row_width = half;
    backdrop_->set_rect({{0.0f, 0.0f}, stage});
    scroll_->set_rect({{0.0f, 0.0f}, stage});
    rows_->set_separation(WIDE_GAP);
    column_->set_padding(WIDE_MARGIN, WIDE_TOP, WIDE_MARGIN, WIDE_TOP);
    // The header spans both columns; under it the left one runs to the window's foot and
    // the right one stops at the bar.
    const float across = stage.x - WIDE_MARGIN * 2.0f;
    float top = WIDE_TOP + header_row_->height_for_width(across) + COLUMN_GAP;
    // top is the height used above the two columns, and the instruction adds to it only while
    // visible. The sum mirrors the column's padding and separation, so these must change together.
    if (instruction_->visible()) top += instruction_->height_for_width(across) + COLUMN_GAP;
    fight_scroll_->set_custom_minimum_size({0.0f, std::max(0.0f, stage.y - WIDE_TOP - top)});
    fight_scroll_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
    player_scroll_->set_custom_minimum_size({0.0f, std::max(0.0f, stage.y - bar - top)});
    player_scroll_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::SHRINK_BEGIN);
    const float bar_left = WIDE_MARGIN + half + WIDE_GAP * 0.5f;
    // The bar starts in the middle of the gap, and its inner offset covers the other half. On a
    // stage 1800 wide the bar begins at 900 and its buttons at 928, which is where the right
    // column begins: 32 + 840 + 56.
    bar_->set_rect({{bar_left, stage.y - bar}, {stage.x - bar_left, bar}});
    if (Node* inner = bar_->find("ActionColumn")) {
      inner->set_anchors(0, 0, 1, 1);
      inner->set_offsets(WIDE_GAP * 0.5f, BAR_PADDING, -WIDE_MARGIN, -BAR_PADDING);
    }
  } else {
    const float side = std::max(40.0f, (stage.x - COLUMN_WIDTH) * 0.5f);
    // The bar is opaque itself: the shade stops above it, which spares the software
    // target a band of blending.
    const Rect above_bar{{0.0f, 0.0f}, {stage.x, std::max(0.0f, stage.y - bar)}};
    backdrop_->set_rect(above_bar);
    scroll_->set_rect(above_bar);
    rows_->set_separation(COLUMN_GAP);
    column_->set_padding(side, 24.0f, side, 24.0f);
    const float across = stage.x - side * 2.0f;
    for (auto [scroll, column] : {std::pair{fight_scroll_, fight_column_}, std::pair{player_scroll_, player_column_}}) {
      // Each inner container gets the full height of its rows at this width, so it has nothing to
      // scroll and the outer one does the work. Rounding up keeps a fraction of a unit from being
      // cut off.
      scroll->set_custom_minimum_size({0.0f, std::ceil(column->height_for_width(across))});
      scroll->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
    }
    bar_->set_rect({{0.0f, stage.y - bar}, {stage.x, bar}});
    if (Node* inner = bar_->find("ActionColumn")) {
      inner->set_anchors(0, 0, 1, 1);
      inner->set_offsets(side, BAR_PADDING, -side, -BAR_PADDING);
    }
  }
  // The card rows are sized to the column when drawn; a turn of the window draws them
  // again at the next frame.
  if (row_width != row_width_) {
    // Stored before the request, so the next layout at the same width finds no difference and the
    // redraws stop after one.
    row_width_ = row_width;
    request_redraw();
  }
  Node::layout_children();
}

bool CombatScreen::intercept_input(const InputEvent& event) {
  // While the computer's answer is shown, a tap plays it to its end instead of pressing.
  if (!presenting_ || !event.is_primary_press()) return false;
  // The tap only leaves a mark and is consumed; update() does the skipping.
  skip_ = true;
  return true;
}

bool CombatScreen::handle_input(const InputEvent& event) {
  // A full-window overlay: nothing under it can be reached.
  return event.is_pointer();
}

// Presses ------------------------------------------------------------------------------

void CombatScreen::toggle_hole(int position) {
  // The live table is asked here, but busy_ is set whenever a picture is held, so a tap cannot
  // select among cards that are already gone.
  if (busy_ || !table_.is_draw_stage()) return;
  const int left = table_.hand(Seat::HUMAN).swaps_left;
  if (left <= 0) return;
  // A second tap on a card releases it, even when the limit is reached. With two swaps left and
  // two cards chosen, a tap on a third leaves the selection alone and shows the message.
  if (const auto found = std::find(selected_.begin(), selected_.end(), position); found != selected_.end()) {
    selected_.erase(found);
  } else if (static_cast<int>(selected_.size()) < left) {
    selected_.push_back(position);
  } else {
    flash(format("Only %d swap(s) left in this fight", left));
    return;
  }
  for (std::size_t i = 0; i < hole_views_.size(); ++i) {
    hole_views_[i]->set_selected(contains(selected_, static_cast<int>(i)));
  }
  redraw_buttons();
}

// The same button serves the whole fight, and the table's stage decides what a press does. A stage
// matched by no branch ignores it.
void CombatScreen::press_primary() {
  if (busy_ || closing_) return;
  if (table_.is_complete()) {
    close();
  } else if (table_.is_draw_stage()) {
    finish_draw();
  } else if (table_.stage() == CombatTable::Stage::POWERUPS) {
    call();
  }
}

// The draw is decided at once, the computer's swap and the next cards with it; the screen
// shows the player's own swap first and the rest after the computer's pause.
void CombatScreen::finish_draw() {
  // Copied before the draw, because afterwards the table can no longer say what the opponent and
  // the community showed. A refused draw returns with nothing changed.
  Picture before = table_.picture();
  if (!table_.draw(selected_)) return;
  busy_ = true;
  presenting_ = true;
  const Picture after_draw = table_.picture();
  if (!selected_.empty()) SoundEffects::play(SoundEffect::SWAP);
  selected_.clear();
  // The places of the computer's hole whose card it threw away.
  std::vector<std::size_t> thrown;
  // Places are compared one by one: 4, 8, 15 turning into 4, 22, 15 gives the single place 1. The
  // loop ends with the shorter hole.
  for (std::size_t i = 0; i < before.theirs.hole.size() && i < after_draw.theirs.hole.size(); ++i) {
    if (before.theirs.hole[i] != after_draw.theirs.hole[i]) thrown.push_back(i);
  }
  const bool they_swapped = after_draw.theirs.swaps_left < before.theirs.swaps_left;
  // The held picture is a mix: the player's side is already the new one, while the opponent and
  // the community stay as they were before the draw.
  before.mine = after_draw.mine;
  before.me = after_draw.me;
  held_ = std::move(before);
  request_redraw();
  // The last step: drops the held picture and looks at the player's hand again, as the new cards
  // may have changed it. busy_ falls only after that check has finished, while taps stop skipping
  // as soon as presenting_ is lowered.
  const auto shown = [this] {
    held_.reset();
    presenting_ = false;
    dead_mans_check(table_.hand(Seat::HUMAN), [this] {
      busy_ = false;
      request_redraw();
    });
  };
  // The steps run in a chain: the player's flourish if due, the pause, the opponent's cards
  // leaving, then the new picture. The handlers run after this function has returned, so they hold
  // their values as copies.
  dead_mans_check(held_->mine, [this, they_swapped, thrown, shown] {
    after(paced(AI_THINK_DELAY), [this, they_swapped, thrown, shown] {
      if (!they_swapped) return shown();
      SoundEffects::play(SoundEffect::SWAP);
      int leaving = 0;
      for (const std::size_t i : thrown) {
        if (i < opponent_views_.size()) opponent_views_[i]->animate_leave(DEAL_STAGGER * leaving++, pace_);
      }
      // Waits for the last card too: with three leaving, the third starts after two staggers and
      // is gone before LEAVE_TIME plus three have passed.
      after(paced(CardView::LEAVE_TIME + DEAL_STAGGER * leaving), shown);
    });
  });
}

// The call is decided at once; its result waits for the computer's pause and its cards.
void CombatScreen::call() {
  // As with the draw, the picture is taken first, so the result stays hidden behind it until the
  // flourishes are over. A refused call changes nothing.
  Picture before = table_.picture();
  if (!table_.call()) return;
  busy_ = true;
  presenting_ = true;
  held_ = std::move(before);
  after(paced(AI_THINK_DELAY), [this] { show_opponent_flourishes(table_.computer_signatures(), 0); });
}

// Plays one flourish and calls itself for the next when that one finishes. Two ids run as 0, 1 and
// then 2, where the end is reached: held_ is dropped, presses are accepted again and the redraw
// shows the result. An empty list goes there directly.
void CombatScreen::show_opponent_flourishes(std::vector<std::string> ids, std::size_t next) {
  if (next >= ids.size()) {
    held_.reset();
    presenting_ = false;
    busy_ = false;
    request_redraw();
    return;
  }
  request_redraw();
  // Copied out of the list, because ids is moved into the handler in the same call that uses the
  // name.
  const std::string ability = ids[next];
  SoundEffects::play(SoundEffect::POWERUP);
  flourish(ability, Seat::OPPONENT,
           [this, ids = std::move(ids), next]() mutable { show_opponent_flourishes(std::move(ids), next + 1); });
}

void CombatScreen::press_fold() {
  if (busy_ || closing_ || table_.is_complete() || !table_.human_can_fold()) return;
  table_.fold_human();
  // The selection holds places in the hole, and those may mean other cards, or none, after the
  // move.
  selected_.clear();
  request_redraw();
}

void CombatScreen::press_auto() {
  if (busy_ || closing_ || table_.is_complete()) return;
  table_.auto_play();
  selected_.clear();
  request_redraw();
}

void CombatScreen::press_powerup(const std::string& card_id) {
  if (busy_ || closing_ || table_.is_complete()) return;
  // Copied: the card view that names it goes when the row is redrawn.
  const std::string card = card_id;
  // A card the fight refuses is shown dimmed; a tap on it says why and plays nothing.
  if (const std::string reason = table_.human_card_reason(card); !reason.empty()) {
    flash(RichText::escape(reason));
    return;
  }
  const std::string line = table_.play_human(card);
  // An empty line means the table did not play the card, so nothing is shown and busy_ is not
  // raised.
  if (line.empty()) return;
  flash(line);
  SoundEffects::play(SoundEffect::POWERUP);
  selected_.clear();
  request_redraw();
  // Stays set through the flourish and any choice panels; the end of settle_choices() lowers it. A
  // new path from here must reach that point, or the screen stops taking presses.
  busy_ = true;
  if (AbilityFlourish::has_title(card) || card == table_.fighter(Seat::HUMAN).signature) {
    flourish(card, Seat::HUMAN, [this] {
      request_redraw();
      settle_choices(0);
    });
  } else {
    settle_choices(0);
  }
}

// The panels one after another, each waiting for the one before: the hand swap, the
// rooted choice, the pickpocket.
void CombatScreen::settle_choices(int step) {
  // step names the first question that may still be asked. Each handler passes the next number, so
  // a question once answered is not put again, and questions that are not pending fall through
  // within the same call.
  if (step == 0 && table_.hand_swap_offered()) {
    const auto shown = [this](Seat seat) {
      const CombatTable::Preview preview = table_.preview(seat);
      return HandSwapPanel::Shown{preview.first, preview.second, table_.hand(seat).hole};
    };
    auto& panel = stage_->add<HandSwapPanel>(table_.fighter(Seat::OPPONENT).short_name, shown(Seat::OPPONENT),
                                     shown(Seat::HUMAN));
    panel.chosen.connect([this](int choice) {
      // The hand is taken only if the player chose to swap and the table agrees. Any other
      // outcome, a refused swap included, is settled as a decline.
      if (choice == HandSwapPanel::SWAP && table_.take_hand_swap()) {
        flash("You take their hand");
        selected_.clear();
      } else {
        table_.decline_hand_swap();
        flash("You keep your own");
      }
      request_redraw();
      settle_choices(1);
    });
    return;
  }
  if (step <= 1 && table_.rooted_pending()) {
    // Copied before the panel opens, as the message needs the card's name after the table has
    // carried out the choice. weakens follows the same order, one entry for each choice.
    const std::vector<int> choices = table_.hand(Seat::HUMAN).rooted_choices;
    std::vector<bool> weakens;
    for (std::size_t i = 0; i < choices.size(); ++i) weakens.push_back(table_.rooted_would_weaken(static_cast<int>(i)));
    auto& panel = stage_->add<RootedChoicePanel>(choices, table_.rooted_slot_card(), weakens, table_.recommended_rooted());
    panel.chosen.connect([this, choices](int choice) {
      // The index is used on the copy only after the table has accepted it.
      if (table_.choose_rooted(choice)) flash(format("You keep %s", Card::to_display(choices[static_cast<std::size_t>(choice)]).c_str()));
      selected_.clear();
      request_redraw();
      settle_choices(2);
    });
    return;
  }
  if (step <= 2 && table_.pickpocket_pending()) {
    // The hole is copied for the same reason: the card handed over has to be named after it has
    // left the hand.
    const std::vector<int> hole = table_.hand(Seat::HUMAN).hole;
    auto& panel = stage_->add<PickpocketChoicePanel>(hole, table_.recommended_pickpocket());
    panel.chosen.connect([this, hole](int choice) {
      if (table_.choose_pickpocket(choice)) {
        flash(format("You hand over %s", Card::to_display(hole[static_cast<std::size_t>(choice)]).c_str()));
      }
      selected_.clear();
      request_redraw();
      settle_choices(3);
    });
    return;
  }
  // Reached when no question is left. Only here does the screen take presses again after a
  // powerup.
  busy_ = false;
  request_redraw();
}

// The flourish is added to the screen itself and not to the stage, so the stage's landscape scale
// does not apply to it. The continuation waits for its finished signal.
void CombatScreen::flourish(const std::string& ability, Seat seat, std::function<void()> then) {
  const CombatTable::Fighter who = table_.fighter(seat);
  auto& node = add<AbilityFlourish>(ability);
  node.finished.connect([then = std::move(then)] { then(); });
  node.play(who.id, who.display_name);
}

// Runs the continuation on both paths: at once when there is nothing to show, or after the
// flourish. The flag is set before playing, so the flourish appears at most once on this screen
// although each draw checks twice.
void CombatScreen::dead_mans_check(const CombatTable::Hand& mine, std::function<void()> then) {
  if (!dead_mans_shown_ && table_.fighter(Seat::HUMAN).signature_card == PowerupId::DEAD_MANS_HAND &&
      mine.passive_wild != -1) {
    dead_mans_shown_ = true;
    flourish("dead_mans_hand", Seat::HUMAN, std::move(then));
    return;
  }
  then();
}

void CombatScreen::open_hand(bool players) {
  // The final hand, its score and the reason belong to a finished fight, so before that the
  // request is ignored.
  if (!table_.is_complete()) return;
  const CombatTable::Hand hand = table_.hand(players ? Seat::HUMAN : Seat::OPPONENT);
  const std::string heading =
      players ? std::string("Your hand") : format("%s's hand", table_.fighter(Seat::OPPONENT).short_name.c_str());
  stage_->add<HandBreakdownPanel>(heading, hand.final_hand, category(hand.final_score), table_.showdown_reason());
}

void CombatScreen::open_hand_chart() {
  // The search by name keeps a second press from stacking another chart on the open one.
  if (closing_ || find("HandChartPanel") != nullptr) return;
  stage_->add<HandChartPanel>();
}

void CombatScreen::close() {
  if (closing_) return;
  // Set before the signal, so a listener that calls close() again neither raises it twice nor
  // queues the screen for removal twice.
  closing_ = true;
  closed.emit();
  queue_free();
}

}  // namespace quillon
