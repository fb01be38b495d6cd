/*
 * Plays a whole match inside the constructor and shows only its result. The hand-over record is
 * taken first and supplies the line-up and seed; the simulator's answer then becomes the single
 * line of text between the title and the two buttons. The record is kept so that "Play Again" can
 * hand the same seats over once more.
 */
#include "ui/match_stand_in.hpp"

#include "ai/match_simulator.hpp"
#include "core/base/format.hpp"
#include "core/rules/roster.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/panel.hpp"
#include "engine/ui_theme.hpp"
#include "ui/screen_router.hpp"
#include "ui/ui_scale.hpp"

namespace quillon {

MatchStandIn::MatchStandIn() : Node("MatchStandIn"), record_(GameHandoff::take()) {
  set_full_rect();
  set_mouse_filter(MouseFilter::STOP);
  auto& background = add<Panel>("StandInBackground", UiTheme::BACKGROUND);
  background.set_full_rect();
  background.set_mouse_filter(MouseFilter::IGNORE);

  std::vector<std::string> lineup;
  for (const HandoffSeat& seat : record_.selections) lineup.push_back(seat.id);
  // This text stays if there are fewer than two seats, the roster fails to load or the simulator
  // reports a fault.
  std::string result = "The match could not start.";
  Roster roster;
  // The seats are counted first, so the roster is not loaded for a line-up that is too short.
  if (lineup.size() >= 2 && roster.load()) {
    // Runs to the end before the constructor goes on, so the result is ready when the label below
    // is made.
    const MatchRecord played = MatchSimulator(roster).play(lineup, record_.seed);
    winner_ = played.winner;
    if (!played.fault) {
      result = winner_.empty() ? format("Nobody was left standing after %d rounds.", played.rounds)
                               : format("%s won after %d rounds.", winner_.c_str(), played.rounds);
    }
  }

  auto& column = add<VBox>("StandInColumn");
  column.set_full_rect(60.0f);
  column.set_alignment(BoxContainer::Align::CENTRE);
  column.set_separation(30.0f);
  auto& title = column.add<Label>("StandInTitle", "Match screen stand-in");
  title.set_font_size(static_cast<float>(UIScale::f(22)));
  title.set_align(HAlign::CENTRE);
  auto& line = column.add<Label>("StandInResult", result);
  line.set_font_size(static_cast<float>(UIScale::f(14)));
  line.set_align(HAlign::CENTRE);
  line.set_wrap(true);
  auto& menu = column.add<Button>("MainMenuButton", "Main Menu");
  menu.set_font_size(static_cast<float>(UIScale::f(18)));
  menu.pressed.connect([] { ScreenRouter::go_to_main_menu(); });
  auto& again = column.add<Button>("PlayAgainButton", "Play Again");
  again.set_font_size(static_cast<float>(UIScale::f(18)));
  again.pressed.connect([this] {
    // Works on a copy, leaving `record_` with the seed that was played; the copy goes out with
    // seed 0 instead.
    HandoffRecord repeat = record_;
    repeat.seed = 0;
    // The record must be in place before the screen changes, because a match screen like this one
    // takes it while it is being constructed.
    GameHandoff::put(std::move(repeat));
    ScreenRouter::go_to_match();
  });
}

}  // namespace quillon
