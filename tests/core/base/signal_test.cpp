#include "core/base/signal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(Signal, ListenersRunInConnectionOrderInsideTheRaise) {
  Signal<int, const std::string&> signal;
  std::vector<std::string> heard;
  signal.connect([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
  signal.connect([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
  signal.emit(1, "x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Signal, ListenerMayDisconnectItselfAndConnectOthersWhileRaised) {
  Signal<> signal;
  std::vector<int> heard;
  Signal<>::Connection first = 0;
  first = signal.connect([&] {
    heard.push_back(1);
    signal.disconnect(first);
    signal.connect([&] { heard.push_back(3); });
  });
  signal.connect([&] { heard.push_back(2); });
  signal.emit();
  signal.emit();
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(signal.listener_count(), 2u);
}

}  // namespace
}  // namespace quillon
