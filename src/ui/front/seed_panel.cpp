#include "ui/front/seed_panel.hpp"

#include "core/base/seed_code.hpp"
#include "engine/box_container.hpp"
#include "engine/button.hpp"
#include "engine/label.hpp"
#include "engine/platform.hpp"
#include "engine/text_field.hpp"
#include "engine/ui_theme.hpp"
#include "ui/widgets/ui_kit.hpp"
#include "ui/widgets/ui_scale.hpp"

namespace quillon {
namespace {

// A fingertip's height on the narrowest phone, where 1080 units span 360 dp.
constexpr float FINGER_HEIGHT = 140.0f;

}  // namespace

SeedPanel::SeedPanel() : ModalBox("Seed", SHADE_ALPHA, MAX_WIDTH) {
  column().set_separation(28.0f);
  UiKit::text(column(), "SeedTitle", "Play a seed", {26, UiTheme::TEXT, HAlign::CENTRE, true, FontFace::BOLD});
  UiKit::text(column(), "SeedBody",
              "The same seed deals the same board, and the computer plays it the same way. Type or paste "
              "the seed code a friend sent you.",
              UiKit::centred(16, UiTheme::TEXT.faded(0.8f)));

  // The whole width: the longest code, written in groups, is 26 characters.
  field_ = &column().add<TextField>("SeedField", "Seed code");
  field_->set_font_size(UIScale::f(17));
  field_->set_max_length(MAX_CODE_LENGTH);
  field_->changed.connect([this](const std::string& text) { on_changed(text); });
  field_->submitted.connect([this](const std::string&) { play(); });

  // Small enough that the reader's sentence, with the largest seed written out, fits the
  // narrowest box at the largest text size.
  problem_ = &UiKit::text(column(), "SeedProblem", "", UiKit::centred(13, UiTheme::ACCENT));

  auto& row = UiKit::row(column(), "SeedButtons", 24.0f);
  auto& back = row.add<Button>("CancelButton", "Back");
  back.set_font_size(UIScale::f(20));
  back.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  back.set_custom_minimum_size({0.0f, FINGER_HEIGHT});
  back.pressed.connect([this] { cancel(); });
  auto& paste_button = row.add<Button>("PasteSeedButton", "Paste");
  paste_button.set_font_size(UIScale::f(20));
  paste_button.set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  paste_button.set_custom_minimum_size({0.0f, FINGER_HEIGHT});
  paste_button.pressed.connect([this] { paste(); });
  play_ = &row.add<Button>("PlaySeedButton", "Play");
  play_->set_font_size(UIScale::f(20));
  play_->set_size_flags(SizeFlag::EXPAND_FILL, SizeFlag::FILL);
  play_->set_custom_minimum_size({0.0f, FINGER_HEIGHT});
  play_->pressed.connect([this] { play(); });
  play_->refused.connect([this](const std::string& reason) { problem_->set_text(reason); });

  played_.connect([this] { chosen.emit(seed_); });
  field_->grab_focus();
  on_changed("");
}

void SeedPanel::on_changed(const std::string& text) {
  const std::string reason = SeedCode::why_not(text);
  play_->set_refusal(reason);
  // An empty field is only waiting; anything else that names no seed says why at once.
  problem_->set_text(text.empty() ? "" : reason);
}

void SeedPanel::paste() {
  const std::string pasted = Platform::clipboard_text();
  if (pasted.empty()) {
    problem_->set_text("Nothing to paste: copy a seed code first, or type it.");
    return;
  }
  field_->set_text(pasted);
  on_changed(field_->text());
}

void SeedPanel::play() {
  const std::string reason = SeedCode::why_not(field_->text());
  if (!reason.empty()) {
    problem_->set_text(reason);
    return;
  }
  seed_ = *SeedCode::parse(field_->text());
  close_with(played_);
}

void SeedPanel::cancel() { close_with(cancelled); }

}  // namespace quillon
