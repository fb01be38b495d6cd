/*
 * Reads cards in short form, checks them, and prints the score, category and best five that
 * HandEvaluator finds, as JSON or as text. The checks run in a fixed order: each card's form, the
 * number of cards, duplicates, then the wild positions, which need the final count. The first
 * failure writes one line and returns 2, so the evaluator only sees distinct cards and positions
 * within the list.
 */
#include "app/eval_command.hpp"

#include <algorithm>
#include <ostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "core/poker/card.hpp"
#include "core/poker/hand_evaluator.hpp"

namespace quillon {

namespace {

constexpr int MIN_CARDS = 5;

nlohmann::ordered_json short_forms(const std::vector<int>& cards) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const int id : cards) list.push_back(Card::to_string_short(id));
  return list;
}

}  // namespace

EvalCommand::EvalCommand(CLI::App& app)
    : Command(app.add_subcommand(
          "eval", "Score cards as a fight does: the best five, with wild positions searched")) {
  // Each --wild takes exactly one value, so in "--wild 0 Ah" the card is left for the positional
  // list; take_all keeps the values of every repeat.
  subcommand()
      ->add_option("--wild", wilds_, "0-based position in the card list that is wild; repeatable")
      ->allow_extra_args(false)
      ->take_all();
  subcommand()->add_flag("--json", json_, "Print one JSON object");
  subcommand()->add_option("cards", card_texts_, "Cards in short form: Ah, Td, 7c, ...");
}

int EvalCommand::run(std::ostream& out, std::ostream& err) {
  std::vector<int> cards;
  for (const auto& text : card_texts_) {
    const auto id = Card::parse(text);
    if (!id) {
      err << "Unparseable card: " << text << "\n";
      return 2;
    }
    cards.push_back(*id);
  }
  const int count = static_cast<int>(cards.size());
  if (count < MIN_CARDS) {
    err << "eval: need at least " << MIN_CARDS << " cards, got " << count << "\n";
    return 2;
  }
  if (count > Card::DECK_SIZE) {
    err << "eval: a deck has " << Card::DECK_SIZE << " cards, got " << count << "\n";
    return 2;
  }
  for (int i = 0; i < count; ++i) {
    // Searches only the cards before i, where the end of that stretch means not found. For Ah Kd
    // Ah the search at i = 2 stops at position 0, and the card is refused.
    if (std::find(cards.begin(), cards.begin() + i, cards[i]) != cards.begin() + i) {
      err << "eval: " << Card::to_string_short(cards[i]) << " appears more than once\n";
      return 2;
    }
  }
  for (const int position : wilds_) {
    if (position < 0 || position >= count) {
      err << "eval: --wild " << position << " is outside the " << count << " cards (positions 0 to "
          << count - 1 << ")\n";
      return 2;
    }
  }

  // substituted is compared with cards index by index below, so it has to keep their order and
  // length.
  const auto [score, substituted] = HandEvaluator::best_with_wilds(cards, wilds_);
  // The best five are picked after substitution, so they can include cards that were never typed
  // in.
  const std::vector<int> best = HandEvaluator::best_hand(substituted);
  const auto category = HandEvaluator::category_name(score);

  if (json_) {
    const nlohmann::ordered_json report{{"score", score},
                                        {"category", category},
                                        {"best_hand", short_forms(best)},
                                        {"substituted", short_forms(substituted)}};
    out << report.dump() << "\n";
    return 0;
  }
  out << "score        " << score << "\n";
  out << "category     " << category << "\n";
  out << "best hand    " << Card::list_to_string(best) << "\n";
  // Given any wild position the line appears even if nothing was replaced; the bracketed part
  // lists only the positions whose card differs, such as "2c as Ah".
  if (!wilds_.empty()) {
    out << "substituted  " << Card::list_to_string(substituted);
    std::string changes;
    for (int i = 0; i < count; ++i) {
      if (substituted[i] == cards[i]) continue;
      if (!changes.empty()) changes += ", ";
      changes += Card::to_string_short(cards[i]) + " as " + Card::to_string_short(substituted[i]);
    }
    if (!changes.empty()) out << "  (" << changes << ")";
    out << "\n";
  }
  return 0;
}

}  // namespace quillon
