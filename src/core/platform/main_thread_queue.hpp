#pragma once
// Work that finishes on another thread (an HTTP transfer, a sign-in) is handed back
// here and run on the main thread when the frame loop pumps the queue, so the rules
// and the screens never see a second thread.

#include <functional>
#include <mutex>
#include <vector>

namespace quillon {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // The queue the game pumps once per frame.
  static MainThreadQueue& shared();

  // Safe from any thread.
  void post(Task task);
  // Called, from the posting thread, after every post: a frame loop that sleeps while
  // nothing happens sets it to wake itself. Empty for none.
  void set_waker(std::function<void()> waker);

  // Runs every task posted before the call, in posting order; tasks posted while
  // they run wait for the next pump. Returns how many ran.
  int pump();

  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
  std::function<void()> waker_;
};

}  // namespace quillon
