#pragma once
// The question of which seed to play: a field for a seed code typed or pasted, the
// reader's own sentence while it names no seed, and the button that plays it, refused with
// that sentence until it does. Laid over the main menu; it closes once, raising `chosen`
// with the seed or `cancelled`, and removes itself.

#include <cstdint>
#include <string>

#include "core/base/signal.hpp"
#include "ui/widgets/modal_box.hpp"

namespace quillon {

class Button;
class Label;
class TextField;

class SeedPanel : public ModalBox {
 public:
  static constexpr float SHADE_ALPHA = 0.72f;
  static constexpr float MAX_WIDTH = 940.0f;
  // Room for the longest seed written in groups, and then some for blanks around a paste.
  static constexpr std::size_t MAX_CODE_LENGTH = 64;

  SeedPanel();

  // Plays the seed in the field, or shows why it cannot.
  void play();
  void paste();
  void cancel();

  Signal<std::uint64_t> chosen;
  Signal<> cancelled;

 protected:
  void dismiss() override { cancel(); }

 private:
  void on_changed(const std::string& text);

  TextField* field_ = nullptr;
  Label* problem_ = nullptr;
  Button* play_ = nullptr;
  Signal<> played_;
  std::uint64_t seed_ = 0;
};

}  // namespace quillon
