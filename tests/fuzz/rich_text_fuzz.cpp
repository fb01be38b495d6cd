// Markup from the roster or a log line, read and laid out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/rich_text.hpp"
#include "engine/rich_text_label.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string markup(reinterpret_cast<const char*>(data), size);
  (void)quillon::RichText::plain(markup);
  (void)quillon::RichText::parse(quillon::RichText::escape(markup));
  quillon::RichTextLabel label("Fuzz", markup);
  (void)label.height_for_width(600.0f);
  return 0;
}
