#pragma once
// `quillon duel`: plays fights between two roster characters holding given powerup hands,
// the computer steering both, and reports one fight's log or the win rates of many. A
// designer uses it to see what a card or a stat is worth.

#include <string>
#include <vector>

#include "app/command.hpp"

namespace quillon {

class DuelCommand : public Command {
 public:
  static constexpr int MAX_FIGHTS = 1000000;

  explicit DuelCommand(CLI::App& app);
  int run(std::ostream& out, std::ostream& err) override;

  // The text of a rich log line without its markup tags.
  static std::string strip_markup(const std::string& line);

 private:
  std::string attacker_id_;
  std::string defender_id_;
  std::vector<std::string> attacker_hand_;
  std::vector<std::string> defender_hand_;
  std::string tile_ = "plain";
  int fights_ = 1;
  std::string seed_text_ = "0";
  bool json_ = false;
};

}  // namespace quillon
