#pragma once
// `quillon eval`: scores a list of cards the way a fight does (best five, wild positions
// searched) and reports it, for designers checking hands and for tests that pin scores.

#include <string>
#include <vector>

#include "app/command.hpp"

namespace quillon {

class EvalCommand : public Command {
 public:
  explicit EvalCommand(CLI::App& app);
  int run(std::ostream& out, std::ostream& err) override;

 private:
  std::vector<std::string> card_texts_;
  std::vector<int> wilds_;
  bool json_ = false;
};

}  // namespace quillon
