#pragma once
// `quillon board`: generates the board of a match and reports it, for designers
// tuning the generator and for tests that pin what a seed produces.

#include <string>

#include "app/command.hpp"

namespace quillon {

class BoardCommand : public Command {
 public:
  explicit BoardCommand(CLI::App& app);
  int run(std::ostream& out, std::ostream& err) override;

 private:
  int players_ = 0;
  std::string seed_text_ = "0";
  bool json_ = false;
};

}  // namespace quillon
