#pragma once
// One subcommand of the `quillon` command line. A command declares its options on the
// subcommand it is given when constructed and runs once the arguments have parsed.

#include <iosfwd>

namespace CLI {
class App;
}

namespace quillon {

class Command {
 public:
  explicit Command(CLI::App* subcommand) : subcommand_(subcommand) {}
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  CLI::App* subcommand() const { return subcommand_; }
  virtual int run(std::ostream& out, std::ostream& err) = 0;

 private:
  CLI::App* subcommand_;
};

}  // namespace quillon
