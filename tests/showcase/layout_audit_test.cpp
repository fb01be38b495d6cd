#include "support/layout_audit.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "core/base/format.hpp"
#include "engine/text_layout.hpp"
#include "showcase/screen_catalog.hpp"
#include "support/app_harness.hpp"
#include "support/log_capture.hpp"

namespace quillon {
namespace {

using testing::LayoutAudit;

struct WindowSize {
  int width;
  int height;
};

// Phones in both turns, a large phone, a phone at 3x and a tablet.
const WindowSize SIZES[] = {{360, 640},  {390, 844},  {540, 960}, {1080, 1920},
                            {1536, 2048}, {844, 390}, {960, 540}, {1920, 1080}};
// The player's text sizes.
const int TEXT_PERCENTS[] = {100, 125, 150};
constexpr std::uint64_t SEED = 7;

// What the audit finds today that belongs to a screen's layout rather than to text, each
// with why; the list may only shrink: an entry that no longer matches anything fails the
// run, so it goes as soon as its fault is mended. `screen` and `control` match exactly
// or as "*"; `control` also matches the end of a path ("…/StartButton"). `sizes` names
// one size ("360x640"), "portrait", "landscape" or "*"; `percents` one text size or "*".
struct Known {
  const char* screen;
  const char* sizes;
  const char* percents;
  const char* control;
  const char* check;
  const char* why;
};

const Known KNOWN[] = {
    {"", "", "", "", "", ""},
};

std::string size_name(const WindowSize& size) { return format("%dx%d", size.width, size.height); }

bool matches_size(const char* pattern, const WindowSize& size) {
  const std::string p = pattern;
  if (p == "*") return true;
  if (p == "portrait") return size.height > size.width;
  if (p == "landscape") return size.width > size.height;
  return p == size_name(size);
}

bool matches(const Known& known, const std::string& screen, const WindowSize& size, int percent,
             const LayoutAudit::Finding& finding) {
  if (std::string(known.check).empty()) return false;
  const std::string control = known.control;
  const bool control_matches = control == "*" || finding.control == control ||
                               (finding.control.size() > control.size() && finding.control.ends_with("/" + control));
  return (std::string(known.screen) == "*" || screen == known.screen) && matches_size(known.sizes, size) &&
         (std::string(known.percents) == "*" || std::to_string(percent) == known.percents) && control_matches &&
         finding.check == known.check;
}

class ScopedReadingScale {
 public:
  ScopedReadingScale() : previous_(TextLayout::reading_scale()) {}
  ~ScopedReadingScale() { TextLayout::set_reading_scale(previous_); }
  ScopedReadingScale(const ScopedReadingScale&) = delete;
  ScopedReadingScale& operator=(const ScopedReadingScale&) = delete;

 private:
  float previous_;
};

class LayoutAuditTest : public ::testing::TestWithParam<WindowSize> {};

// Every screen that `quillon shot` knows, settled once at this size, then checked at
// each text size. Set QUILLON_AUDIT_REPORT=1 to print every finding, known ones too.
TEST_P(LayoutAuditTest, EveryScreenIsReadableAndTappable) {
  const WindowSize size = GetParam();
  const bool report = std::getenv("QUILLON_AUDIT_REPORT") != nullptr;
  testing::LogCapture quiet;
  testing::AppHarness harness(size.width, size.height);
  const ScopedReadingScale restore;
  std::set<std::size_t> used;
  for (const std::string& screen : ScreenCatalog::names()) {
    TextLayout::set_reading_scale(1.0f);
    // A fixed seed: the staged matches are the same at every run.
    harness.tree().set_screen(ScreenCatalog::make(screen, SEED));
    harness.tree().flush();
    ScreenCatalog::settle(harness.tree());
    harness.tree().advance(testing::AppHarness::FRAME);
    for (const int percent : TEXT_PERCENTS) {
      TextLayout::set_reading_scale(static_cast<float>(percent) / 100.0f);
      // A frame lays the screen out again at the new size of text, and one more lets what
      // the frame's update decides from the layout (the log strip's whole lines) catch up.
      harness.tree().advance(testing::AppHarness::FRAME);
      harness.tree().advance(testing::AppHarness::FRAME);
      const LayoutAudit audit(harness.tree(), {static_cast<float>(size.width), static_cast<float>(size.height)});
      for (const LayoutAudit::Finding& finding : audit.run()) {
        bool known = false;
        for (std::size_t i = 0; i < std::size(KNOWN); ++i) {
          if (matches(KNOWN[i], screen, size, percent, finding)) {
            known = true;
            used.insert(i);
          }
        }
        const std::string line = format("%s at %s, text %d%%: %s: %s: %s", screen.c_str(), size_name(size).c_str(),
                                        percent, finding.control.c_str(), finding.check.c_str(),
                                        finding.detail.c_str());
        if (report) std::cout << (known ? "known   " : "FAILURE ") << line << "\n";
        if (!known) ADD_FAILURE() << line;
      }
    }
  }
  for (std::size_t i = 0; i < std::size(KNOWN); ++i) {
    const Known& known = KNOWN[i];
    if (std::string(known.check).empty() || !matches_size(known.sizes, size) || used.count(i) != 0) continue;
    ADD_FAILURE() << "mended, take it off the known list: " << known.screen << " " << known.sizes << " "
                  << known.percents << "% " << known.control << ": " << known.check;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutAuditTest, ::testing::ValuesIn(SIZES),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return size_name(info.param); });

}  // namespace
}  // namespace quillon
