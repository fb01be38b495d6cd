/*
 * Collects tasks under a lock but runs them, and the waker, outside it, so either may call back
 * into the queue without deadlock.
 */
#include "core/platform/main_thread_queue.hpp"

#include <utility>

namespace quillon {

MainThreadQueue& MainThreadQueue::shared() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::post(Task task) {
  if (!task) return;
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // Copied under the lock, since set_waker may replace it before the call below.
    wake = waker_;
  }
  if (wake) wake();
}

void MainThreadQueue::set_waker(std::function<void()> waker) {
  std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

int MainThreadQueue::pump() {
  std::vector<Task> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(tasks_);
  }
  for (auto& task : due) task();
  return static_cast<int>(due.size());
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

}  // namespace quillon
