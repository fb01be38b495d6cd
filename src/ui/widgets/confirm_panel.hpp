#pragma once
// The full-screen question with a confirm and a cancel button. The caller lays it
// over the current screen; the panel removes itself and raises at most one of its
// events, as it closes. The platform's cancel action acts as the cancel button, even
// when none is shown; no key confirms. A panel that goes away with its screen raises
// neither.

#include <functional>
#include <string>

#include "core/base/signal.hpp"
#include "ui/widgets/modal_box.hpp"

namespace quillon {

class ConfirmPanel : public ModalBox {
 public:
  static constexpr float SHADE_ALPHA = 0.72f;
  static constexpr float MAX_WIDTH = 940.0f;

  ConfirmPanel(std::string title, std::string body, std::string confirm_label = "Yes",
               std::string cancel_label = "Cancel", bool destructive = true);

  void confirm() { close_with(confirmed); }
  void cancel() { close_with(cancelled); }

  Signal<> confirmed;
  Signal<> cancelled;

 protected:
  // A question with more to show above its title: `lead` fills the top of the column.
  ConfirmPanel(const std::function<void(VBox&)>& lead, std::string title, std::string body,
               std::string confirm_label, std::string cancel_label, bool destructive);

  void dismiss() override { cancel(); }
};

}  // namespace quillon
