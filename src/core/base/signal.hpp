#pragma once
// The core's synchronous event: listeners run in connection order, inside the call
// that raises the event, before it goes on. A listener may connect or disconnect
// others while it runs; listeners connected during a raise first hear the next one.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace quillon {

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  using Connection = std::size_t;

  Connection connect(Listener listener) {
    listeners_.push_back({next_id_, std::move(listener)});
    return next_id_++;
  }

  void disconnect(Connection connection) {
    for (auto& entry : listeners_) {
      if (entry.id == connection) entry.listener = nullptr;
    }
    if (raising_ == 0) compact();
  }

  void disconnect_all() {
    for (auto& entry : listeners_) entry.listener = nullptr;
    if (raising_ == 0) compact();
  }

  void emit(Args... args) {
    ++raising_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copied so that a listener disconnecting itself does not destroy the running function.
      Listener listener = listeners_[i].listener;
      if (listener) listener(args...);
    }
    if (--raising_ == 0) compact();
  }

  std::size_t listener_count() const {
    std::size_t count = 0;
    for (const auto& entry : listeners_) count += entry.listener ? 1 : 0;
    return count;
  }

 private:
  struct Entry {
    Connection id;
    Listener listener;
  };

  void compact() {
    std::erase_if(listeners_, [](const Entry& entry) { return !entry.listener; });
  }

  std::vector<Entry> listeners_;
  Connection next_id_ = 1;
  int raising_ = 0;
};

}  // namespace quillon
