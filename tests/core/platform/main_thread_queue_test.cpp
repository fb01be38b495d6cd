/*
 * Checks that a pump runs the waiting tasks in posting order and returns how many ran, and that
 * several threads may post at once.
 */
#include "core/platform/main_thread_queue.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace quillon {
namespace {

TEST(MainThreadQueue, RunsPostedTasksInOrderAndDefersTasksPostedDuringAPump) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.post([&] { ran.push_back(1); });
  queue.post([&] {
    ran.push_back(2);
    // Posted while the pump is running, so it waits for the next one; a task that reposts itself
    // therefore cannot keep a single pump going forever.
    queue.post([&] { ran.push_back(3); });
  });

  EXPECT_EQ(queue.pump(), 2);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_FALSE(queue.empty());
  EXPECT_EQ(queue.pump(), 1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueue, TakesTasksFromOtherThreads) {
  MainThreadQueue queue;
  int total = 0;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&queue, &total] {
      for (int n = 0; n < 100; ++n) queue.post([&total] { ++total; });
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(queue.pump(), 400);
  EXPECT_EQ(total, 400);
}

}  // namespace
}  // namespace quillon
