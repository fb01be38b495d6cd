/*
 * Checks the order in which a Signal calls its listeners, what may change while it is being
 * raised, and how a ScopedConnection ends its listener. The delicate cases are a listener that
 * removes itself, a connection that outlives its signal, and a signal that is assigned over.
 */
#include "core/base/signal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(Signal, ListenersRunInConnectionOrderInsideTheRaise) {
  Signal<int, const std::string&> signal;
  std::vector<std::string> heard;
  signal.connect([&](int n, const std::string& s) { heard.push_back(std::string("a").append(std::to_string(n)).append(s)); });
  signal.connect([&](int n, const std::string& s) { heard.push_back(std::string("b").append(std::to_string(n)).append(s)); });
  signal.emit(1, "x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x"}));
}

TEST(Signal, ListenerMayDisconnectItselfAndConnectOthersWhileRaised) {
  Signal<> signal;
  std::vector<int> heard;
  // Declared before connect because the listener captures it by reference and needs the id once it
  // runs.
  Signal<>::Connection first = 0;
  first = signal.connect([&] {
    heard.push_back(1);
    signal.disconnect(first);
    // A listener added during a raise waits for the next one: the first emit gives 1, 2 and the
    // second 2, 3.
    signal.connect([&] { heard.push_back(3); });
  });
  signal.connect([&] { heard.push_back(2); });
  signal.emit();
  signal.emit();
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(signal.listener_count(), 2u);
}

TEST(Signal, AScopedListenerIsNeverCalledAfterItsConnectionIsGone) {
  Signal<int> signal;
  std::vector<int> heard;
  {
    ScopedConnection held = signal.connect_scoped([&](int n) { heard.push_back(n); });
    EXPECT_TRUE(held.connected());
    signal.emit(1);
  }
  signal.emit(2);
  EXPECT_EQ(heard, (std::vector<int>{1}));
  EXPECT_EQ(signal.listener_count(), 0u);
}

TEST(Signal, AScopedConnectionOutlivingItsSignalEndsQuietly) {
  ScopedConnection held;
  {
    Signal<> signal;
    held = signal.connect_scoped([] {});
  }
  EXPECT_FALSE(held.connected());
  held.reset();  // the signal is gone: nothing to disconnect, nothing touched
}

TEST(Signal, AScopedConnectionMovesAndMayEndInsideItsOwnListener) {
  Signal<> signal;
  int calls = 0;
  ScopedConnection outer;
  ScopedConnection inner = signal.connect_scoped([&] {
    ++calls;
    // By the time of the raise outer owns this very connection, so the listener is removed while
    // it is still running. The second emit then finds nobody.
    outer.reset();
  });
  outer = std::move(inner);
  EXPECT_FALSE(inner.connected());
  signal.emit();
  signal.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(signal.listener_count(), 0u);
}

TEST(Signal, AssigningOverASignalLeavesItsOldScopedConnectionsInert) {
  Signal<> first;
  Signal<> second;
  int heard_first = 0;
  int heard_second = 0;
  ScopedConnection held = first.connect_scoped([&] { ++heard_first; });
  second.connect([&] { ++heard_second; });
  // Both signals gave their first listener the same id. If held still acted on first, its reset
  // would remove the copied listener and heard_second would stay 0.
  first = second;  // the listener of second now lives in first under the same id
  held.reset();
  first.emit();
  EXPECT_EQ(heard_first, 0);
  EXPECT_EQ(heard_second, 1);
}

}  // namespace
}  // namespace quillon
