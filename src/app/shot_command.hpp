#pragma once
// `quillon shot`: renders a named screen headless, after a number of frames of fixed
// time step, into a PNG file. For checking screens by eye and in tests.

#include <string>

#include "app/command.hpp"

namespace quillon {

class ShotCommand : public Command {
 public:
  static constexpr double FRAME_SECONDS = 1.0 / 60.0;
  static constexpr int MAX_FRAMES = 100000;

  explicit ShotCommand(CLI::App& app);
  int run(std::ostream& out, std::ostream& err) override;

 private:
  std::string screen_;
  std::string out_;
  std::string size_ = "540x960";
  int frames_ = 30;
  std::string seed_text_ = "0";
  // 0: the text size the stored preferences hold.
  int text_size_ = 0;
};

}  // namespace quillon
