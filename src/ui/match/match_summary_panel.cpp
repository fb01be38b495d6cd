/*
 * Turns a match's summary into a scrolling list inside a confirm panel. The two static makers
 * first look for a summary: with one they return the panel that carries it, without one a plain
 * ConfirmPanel with the same title, body and buttons, so a caller treats both alike. The list is
 * built once, while the base is constructed, and most of its values are worded by the static text
 * methods. Layout then measures that list and gives it the height the window can spare.
 */
#include "ui/match/match_summary_panel.hpp"

#include <algorithm>
#include <optional>

#include "core/base/format.hpp"
#include "core/match/game_state.hpp"
#include "core/profile/account_rewards.hpp"
#include "engine/box_container.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_kit.hpp"

namespace quillon {
namespace {

constexpr Color BANKED = Color::rgb(0x6fce6a);
constexpr const char* SCROLL = "SummaryScroll";
constexpr const char* LINES = "SummaryLines";

// The last digit picks the suffix, except for 11 to 13 in any hundred, which keep "th": 21 gives
// "21st" and 22 "22nd", but 12 gives "12th" and 111 "111th".
std::string ordinal(int place) {
  const int last_two = place % 100;
  const char* suffix = "th";
  if (last_two < 11 || last_two > 13) {
    if (place % 10 == 1) suffix = "st";
    if (place % 10 == 2) suffix = "nd";
    if (place % 10 == 3) suffix = "rd";
  }
  return format("%d%s", place, suffix);
}

// Text wraps unless the caller turns it off afterwards, as the row labels and the reward texts do.
UiKit::Look look(double base, Color color, FontFace face = FontFace::REGULAR, HAlign align = HAlign::LEFT) {
  UiKit::Look made;
  made.base = base;
  made.color = color;
  made.face = face;
  made.align = align;
  made.wrap = true;
  return made;
}

// A line of the table: what it is on the left, dimmed, and its value on the right.
void row(VBox& box, const std::string& name, const std::string& what, const std::string& value, Color colour) {
  HBox& line = UiKit::row(box, name + "Row", 24.0f);
  UiKit::Look label = look(15, UiTheme::TEXT_DIM);
  label.wrap = false;
  UiKit::text(line, name + "Label", what, label);
  // The value takes all the width its label leaves, so right alignment brings the values of all
  // rows to the same edge. It carries the bare name; the row and the label add a suffix to it.
  UiKit::text(line, name, value, look(15, colour, FontFace::BOLD, HAlign::RIGHT))
      .set_size_flags(Node::SizeFlag::EXPAND_FILL, Node::SizeFlag::FILL);
}

void separator(VBox& box) {
  auto& line = box.add<Panel>("", UiTheme::BORDER);
  line.set_custom_minimum_size({0.0f, 3.0f});
  line.set_mouse_filter(Node::MouseFilter::IGNORE);
}

// Fills the column from the top: headline, figures, then achievements. Everything goes inside the
// scroll container, whose name and the list's are what the constructor later searches for.
void build(VBox& column, const MatchSummary& summary) {
  auto& scroll = column.add<ScrollContainer>(SCROLL);
  auto& lines = scroll.add<VBox>(LINES);
  lines.set_separation(14.0f);

  // This wording stands for any ending other than WON or OUT, an abandoned match included.
  std::string headline = "This match so far";
  Color headline_colour = UiTheme::TEXT;
  if (summary.ending == MatchSummary::Ending::WON) {
    headline = "You won";
    headline_colour = UiTheme::GOLD;
  } else if (summary.ending == MatchSummary::Ending::OUT) {
    headline = "You are out";
    headline_colour = UiTheme::DANGER;
  }
  UiKit::text(lines, "SummaryHeadline", headline, look(24, headline_colour, FontFace::BOLD, HAlign::CENTRE))
      .set_outline(3.0f);

  // An abandoned match gets no placing row, while its rounds, fights and credits are still listed.
  if (summary.ending != MatchSummary::Ending::ABANDONED) {
    row(lines, "SummaryPlacing", "Placing", MatchSummaryPanel::placing_text(summary), headline_colour);
  }
  row(lines, "SummaryRounds", "Rounds", format("%d", summary.rounds), UiTheme::TEXT);
  row(lines, "SummaryFights", "Fights", MatchSummaryPanel::fights_text(summary), UiTheme::TEXT);
  row(lines, "SummaryCredits", "Credits", MatchSummaryPanel::credits_text(summary),
      summary.credits_banked > 0 ? BANKED : UiTheme::TEXT);
  if (!summary.not_banked_reason.empty()) {
    UiKit::text(lines, "SummaryCreditsReason", summary.not_banked_reason,
                look(12, UiTheme::TEXT_DIM, FontFace::REGULAR, HAlign::RIGHT));
  }

  // With nothing earned the list ends here, so no separator or heading is left standing over an
  // empty section.
  if (summary.achievements.empty()) return;
  separator(lines);
  UiKit::text(lines, "SummaryAchievementsHeading",
              summary.achievements.size() == 1 ? "Achievement earned" : "Achievements earned",
              look(15, UiTheme::GOLD, FontFace::BOLD));
  for (std::size_t i = 0; i < summary.achievements.size(); ++i) {
    const MatchSummary::Achievement& earned = summary.achievements[i];
    // The index keeps the node names apart, even for two achievements with the same title.
    const std::string name = format("SummaryAchievement%zu", i);
    auto& entry = lines.add<VBox>(name);
    entry.set_separation(2.0f);
    entry.set_mouse_filter(Node::MouseFilter::IGNORE);
    HBox& top = UiKit::row(entry, name + "Top", 20.0f);
    UiKit::text(top, name + "Title", "★ " + earned.title, look(14, UiTheme::TEXT, FontFace::BOLD))
        .set_size_flags(Node::SizeFlag::EXPAND_FILL, Node::SizeFlag::FILL);
    if (earned.reward_credits > 0) {
      // A paid reward has the same green as banked credits; a withheld one is dimmed. An
      // achievement that carries no credits gets no reward text at all.
      UiKit::Look reward = look(13, earned.reward_paid ? BANKED : UiTheme::TEXT_DIM, FontFace::BOLD, HAlign::RIGHT);
      reward.wrap = false;
      UiKit::text(top, name + "Reward", MatchSummaryPanel::reward_text(earned), reward);
    }
    UiKit::text(entry, name + "Description", earned.description, look(12, UiTheme::TEXT_DIM));
  }
}

// The summary of the match for its player; none in a watched match or without the
// account's rewards, which alone know what the match earned.
std::optional<MatchSummary> summary_of(const GameState* match, const MatchRewards* rewards) {
  // The cast yields null both for null rewards and for rewards of another kind, so one check
  // covers the two cases.
  const auto* account = dynamic_cast<const AccountRewards*>(rewards);
  if (match == nullptr || account == nullptr) return std::nullopt;
  return MatchSummary::of(*match, *account);
}

}  // namespace

// The order matters here: the base is constructed before summary_, so build() reads the parameter
// while it is still whole, and the move into summary_ empties it only afterwards. The lambda holds
// a reference to that parameter and must not be run once the constructor has returned.
MatchSummaryPanel::MatchSummaryPanel(MatchSummary summary, std::string title, std::string body,
                                     std::string confirm_label, std::string cancel_label, bool destructive)
    : ConfirmPanel([&summary](VBox& column) { build(column, summary); }, std::move(title), std::move(body),
                   std::move(confirm_label), std::move(cancel_label), destructive),
      summary_(std::move(summary)) {
  // Made by the base's constructor, before this object's own members were.
  scroll_ = column().find_as<ScrollContainer>(SCROLL);
  lines_ = column().find_as<VBox>(LINES);
}

std::unique_ptr<ConfirmPanel> MatchSummaryPanel::play_again_offer(const GameState* match,
                                                                  const MatchRewards* rewards) {
  if (auto summary = summary_of(match, rewards)) {
    return std::make_unique<MatchSummaryPanel>(std::move(*summary), PLAY_AGAIN_TITLE, PLAY_AGAIN_BODY, "Play Again",
                                               "Main Menu", false);
  }
  return std::make_unique<ConfirmPanel>(PLAY_AGAIN_TITLE, PLAY_AGAIN_BODY, "Play Again", "Main Menu", false);
}

std::unique_ptr<ConfirmPanel> MatchSummaryPanel::abandon_question(const GameState* match,
                                                                  const MatchRewards* rewards) {
  if (auto summary = summary_of(match, rewards)) {
    return std::make_unique<MatchSummaryPanel>(std::move(*summary), ABANDON_TITLE, ABANDON_BODY, "Abandon",
                                               "Keep playing", true);
  }
  return std::make_unique<ConfirmPanel>(ABANDON_TITLE, ABANDON_BODY, "Abandon", "Keep playing", true);
}

// A placing of zero or less means there is none to show and gives a dash; first among four sides
// reads "1st of 4".
std::string MatchSummaryPanel::placing_text(const MatchSummary& summary) {
  if (summary.placing <= 0) return "—";
  return format("%s of %d", ordinal(summary.placing).c_str(), summary.sides);
}

std::string MatchSummaryPanel::fights_text(const MatchSummary& summary) {
  if (summary.fights_won + summary.fights_lost == 0) return "None";
  return format("%d won, %d lost", summary.fights_won, summary.fights_lost);
}

// The checks run from the least to the most banked, each relying on the ones before. With 30
// found, 0 banked reads "30 found, none banked", 20 reads "30 found, 20 banked", and 30 reads "30
// found and banked".
std::string MatchSummaryPanel::credits_text(const MatchSummary& summary) {
  if (summary.credits_found <= 0) return "None found";
  if (summary.credits_banked <= 0) return format("%d found, none banked", summary.credits_found);
  if (summary.credits_banked < summary.credits_found) {
    return format("%d found, %d banked", summary.credits_found, summary.credits_banked);
  }
  return format("%d found and banked", summary.credits_found);
}

std::string MatchSummaryPanel::reward_text(const MatchSummary::Achievement& achievement) {
  if (achievement.reward_credits <= 0) return {};
  if (achievement.reward_paid) return format("+%d credits", achievement.reward_credits);
  return format("%d credits withheld", achievement.reward_credits);
}

void MatchSummaryPanel::layout_children() {
  // The summary scrolls when the window is too short for all of it and the question below.
  const float width = std::min(MAX_WIDTH, std::max(0.0f, size().x - MARGIN)) - 2 * PADDING;
  // Text wraps, so the list's height depends on the width it will get: the panel's width less the
  // padding on both sides.
  const float content = lines_->height_for_width(width);
  // The height set by the last layout is cleared first; otherwise it would be counted among the
  // others below and the room would come out too small.
  scroll_->set_custom_minimum_size({0.0f, 0.0f});
  const float others = column().height_for_width(width + 2 * PADDING);
  // The list gets its full height or the room left, whichever is less. With 900 units after the
  // margin and 500 for the others, the room is 400: a list of 300 shows whole, one of 600 scrolls.
  // The room does not fall below 160, so a part of the list stays readable in a very short window.
  const float room = std::max(160.0f, size().y - MARGIN - others);
  scroll_->set_custom_minimum_size({0.0f, std::min(content, room)});
  // The base lays out last, so that it works with the minimum height just set.
  ConfirmPanel::layout_children();
}

}  // namespace quillon
