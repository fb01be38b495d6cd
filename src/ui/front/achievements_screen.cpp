/*
 * Lists the achievements as scrolling cards under a title and a count, with a button back to the
 * main menu. The statuses are read once, in the constructor, and both the count and the cards come
 * from that one list, so they agree with each other but do not change while the screen is open.
 * The title and count are held by anchors, while layout_children places the scrolling list and the
 * button by hand. The button and the cancel key take the same route out.
 */
#include "ui/front/achievements_screen.hpp"

#include <algorithm>

#include "core/base/format.hpp"
#include "core/profile/achievements.hpp"
#include "core/profile/credit_wallet.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/canvas.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/scroll_container.hpp"
#include "engine/ui_theme.hpp"
#include "ui/screen_router.hpp"
#include "ui/widgets/ui_kit.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

constexpr float MARGIN = 40.0f;
constexpr float MAX_COLUMN_WIDTH = 1300.0f;
// Leaves 20 below the count line, whose box ends at 270. Moving the title or the count means
// changing this too.
constexpr float TITLE_BOTTOM = 290.0f;
constexpr float BUTTON_HEIGHT = 130.0f;
constexpr Color EARNED = UiTheme::GOLD;
constexpr Color EARNED_BORDER = UiTheme::GOLD.faded(0.55f);

// One achievement's card: a filled box behind its lines, edged in gold once earned.
class AchievementCard : public VBox {
 public:
  AchievementCard(std::string name, bool earned) : VBox(std::move(name)), earned_(earned) {
    set_padding(34.0f, 26.0f, 34.0f, 26.0f);
    set_separation(10.0f);
    set_mouse_filter(MouseFilter::IGNORE);
  }

 protected:
  void draw(Canvas& canvas) override {
    const Rect box{{0, 0}, size()};
    canvas.fill_rounded_rect(box, UiTheme::CORNER, earned_ ? UiTheme::PANEL_RAISED : UiTheme::PANEL);
    canvas.stroke_rounded_rect(box, UiTheme::CORNER, earned_ ? EARNED_BORDER : UiTheme::BORDER, 3.0f);
  }

 private:
  bool earned_;
};

// How far along a stepped achievement is, as a bar.
class StepsBar : public Node {
 public:
  StepsBar(std::string name, int done, int needed) : Node(std::move(name)) {
    // A step count of zero gives an empty bar instead of a division by zero, and the clamp keeps
    // 12 of 10 from running past the end.
    fraction_ = needed > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(needed), 0.0f, 1.0f) : 0.0f;
    set_custom_minimum_size({0.0f, 18.0f});
    set_mouse_filter(MouseFilter::IGNORE);
  }

 protected:
  void draw(Canvas& canvas) override {
    canvas.fill_rounded_rect({{0, 0}, size()}, size().y * 0.5f, UiTheme::BORDER);
    if (fraction_ > 0.0f) {
      // The fill is never narrower than the bar is high, so its rounded ends keep their shape. At
      // 1000 by 18, 1 of 100 would be 10 wide and is drawn 18 wide; 3 of 10 is drawn 300 wide.
      const float width = std::max(size().y, size().x * fraction_);
      canvas.fill_rounded_rect({{0, 0}, {width, size().y}}, size().y * 0.5f, UiTheme::ACCENT);
    }
  }

 private:
  float fraction_ = 0.0f;
};

// Returns the label so that a caller can adjust it afterwards, as the reward note does to centre
// itself.
Label& line(VBox& box, const std::string& name, const std::string& text, double size, Color color) {
  UiKit::Look look;
  look.base = size;
  look.color = color;
  look.wrap = true;
  return UiKit::text(box, name, text, look);
}

// The status must point at a definition, since it is dereferenced unchecked. The key goes into the
// node names, so each card's parts can be told apart by name.
void add_card(VBox& column, const Achievements::Status& status) {
  const Achievements::Definition& entry = *status.definition;
  const std::string key(entry.key);
  auto& card = column.add<AchievementCard>(AchievementsScreen::row_name(key), status.earned);

  HBox& heading = UiKit::row(card, "AchievementHeading_" + key, 20.0f);
  UiKit::Look title{17, status.earned ? EARNED : UiTheme::TEXT, HAlign::LEFT, true, FontFace::BOLD};
  // The title takes the spare width of the row, which pushes the unwrapped state text to the right
  // edge.
  UiKit::text(heading, "AchievementTitle_" + key, std::string(entry.title), title)
      .set_size_flags(Node::SizeFlag::EXPAND_FILL, Node::SizeFlag::FILL);
  UiKit::Look state{13, status.earned ? EARNED : UiTheme::TEXT_DIM, HAlign::RIGHT, false,
                    status.earned ? FontFace::BOLD : FontFace::REGULAR};
  UiKit::text(heading, AchievementsScreen::state_name(key), status.earned ? "Earned" : "Not yet", state);

  line(card, "AchievementDescription_" + key, std::string(entry.description), 13, UiTheme::TEXT_DIM);
  // An achievement without steps gets neither the count nor the bar; an earned one that has steps
  // keeps both.
  if (status.steps_needed > 0) {
    line(card, AchievementsScreen::steps_name(key), format("%d of %d", status.steps_done, status.steps_needed), 12,
         UiTheme::TEXT);
    card.add<StepsBar>("AchievementBar_" + key, status.steps_done, status.steps_needed);
  }
  if (entry.reward_credits > 0) {
    line(card, "AchievementReward_" + key, format("Reward: %d credits", entry.reward_credits), 12, UiTheme::ACCENT);
  }
}

}  // namespace

AchievementsScreen::AchievementsScreen() : Node("AchievementsScreen") {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& background = add<Panel>("AchievementsBackground", UiTheme::BACKGROUND);
  background.set_full_rect();
  background.set_mouse_filter(MouseFilter::IGNORE);

  const auto statuses = Achievements::statuses();
  const auto earned = std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.earned; });

  UiKit::Look heading = UiKit::centred(26);
  heading.face = FontFace::BOLD;
  auto& title = UiKit::text(*this, "AchievementsTitle", "Achievements", heading);
  title.set_anchors(0, 0, 1, 0);
  title.set_offsets(MARGIN, 30.0f, -MARGIN, 190.0f);
  auto& count = UiKit::text(*this, "AchievementsCount",
                            format("%d of %d earned", static_cast<int>(earned), static_cast<int>(statuses.size())),
                            UiKit::centred(13, UiTheme::TEXT_DIM));
  count.set_anchors(0, 0, 1, 0);
  count.set_offsets(MARGIN, 190.0f, -MARGIN, 270.0f);

  scroll_ = &add<ScrollContainer>("AchievementsScroll");
  auto& column = scroll_->add<VBox>("AchievementsColumn");
  column.set_padding(MARGIN, 0.0f, MARGIN, MARGIN);
  column.set_separation(20.0f);
  // Rewards are paid only where credits can be kept; the wallet says why they are not.
  if (const std::string reason = CreditWallet::cannot_earn_reason(); !reason.empty()) {
    auto& note = line(column, "AchievementsRewardNote", "Rewards are not paid: " + reason, 12, UiTheme::TEXT_DIM);
    note.set_align(HAlign::CENTRE);
  }
  for (const auto& status : statuses) add_card(column, status);

  back_ = &add<Button>("BackButton", "Back");
  back_->set_font_size(UIScale::f(18));
  // The tree is looked up when the button is pressed, not while the screen is still being built.
  back_->pressed.connect([this] { ScreenRouter::go_to_main_menu(tree()); });
}

bool AchievementsScreen::handle_input(const InputEvent& event) {
  if (event.type == InputEvent::Type::CANCEL) {
    ScreenRouter::go_to_main_menu(tree());
    return true;
  }
  // Unlike the cancel key, other events go on to the base class.
  return Node::handle_input(event);
}

void AchievementsScreen::layout_children() {
  const float width = std::min(size().x, MAX_COLUMN_WIDTH);
  const float left = (size().x - width) * 0.5f;
  back_->set_rect({{left + MARGIN, size().y - BUTTON_HEIGHT - 30.0f}, {width - 2 * MARGIN, BUTTON_HEIGHT}});
  // The 60 taken off beyond the button's height is 30 below the button and 30 above it. At 1920
  // high the list runs from 290 to 1730 and the button starts at 1760. A window too short for both
  // gives the list a height of zero, not a negative one.
  scroll_->set_rect({{left, TITLE_BOTTOM}, {width, std::max(0.0f, size().y - TITLE_BOTTOM - BUTTON_HEIGHT - 60.0f)}});
  Node::layout_children();
}

}  // namespace quillon
