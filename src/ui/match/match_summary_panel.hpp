#pragma once
// How the match went for the player (placing, rounds, fights, credits and what became of
// them, the achievements it earned) laid above the question that ends it: the offer of
// another match, or the abandon question. It is that question, with the same buttons and
// events, so showing the summary adds no tap on the way out. Keeps its own copy of the
// summary; the match may go before the panel does.

#include <memory>
#include <string>

#include "core/profile/match_summary.hpp"
#include "ui/widgets/confirm_panel.hpp"

namespace quillon {

class GameState;
class MatchRewards;
class ScrollContainer;
class VBox;

class MatchSummaryPanel : public ConfirmPanel {
 public:
  static constexpr const char* PLAY_AGAIN_TITLE = "Play again?";
  static constexpr const char* PLAY_AGAIN_BODY = "Same characters, a freshly generated board.";
  static constexpr const char* ABANDON_TITLE = "Abandon match?";
  static constexpr const char* ABANDON_BODY = "This match will be lost and cannot be resumed.";

  MatchSummaryPanel(MatchSummary summary, std::string title, std::string body, std::string confirm_label,
                    std::string cancel_label, bool destructive);

  // The offer of another match at the end ("Play Again", "Main Menu"), and the question
  // before leaving one that runs ("Abandon", "Keep playing"). Each carries the summary
  // when the player has a seat in the match and its rewards are the account's; a watched
  // match gets the plain question.
  static std::unique_ptr<ConfirmPanel> play_again_offer(const GameState* match, const MatchRewards* rewards);
  static std::unique_ptr<ConfirmPanel> abandon_question(const GameState* match, const MatchRewards* rewards);

  const MatchSummary& summary() const { return summary_; }

  // The texts of the summary's lines.
  static std::string placing_text(const MatchSummary& summary);
  static std::string fights_text(const MatchSummary& summary);
  static std::string credits_text(const MatchSummary& summary);
  static std::string reward_text(const MatchSummary::Achievement& achievement);

 protected:
  void layout_children() override;

 private:
  MatchSummary summary_;
  ScrollContainer* scroll_ = nullptr;
  VBox* lines_ = nullptr;
};

}  // namespace quillon
