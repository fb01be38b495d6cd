#pragma once
// `quillon simulate`: plays many watched matches headless and prints a balance report per
// character for designers tuning the roster, on the packaged roster or an edited copy.
// The same arguments with non-zero seeds print the same report; any match replays from its seed.

#include <string>
#include <vector>

#include "app/command.hpp"

namespace quillon {

class SimulateCommand : public Command {
 public:
  static constexpr int DEFAULT_PLAYERS = 4;
  static constexpr int DEFAULT_MATCHES = 100;

  explicit SimulateCommand(CLI::App& app);
  int run(std::ostream& out, std::ostream& err) override;

 private:
  std::string players_text_;
  std::string characters_text_;
  std::string matches_text_ = std::to_string(DEFAULT_MATCHES);
  std::string seed_text_ = "0";
  std::string seeds_text_;
  std::string roster_path_;
  std::vector<std::string> override_texts_;
  std::string log_path_;
  bool json_ = false;
};

}  // namespace quillon
