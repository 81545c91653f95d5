#pragma once
// A publisher of messages and the subscriptions that receive them.
//
// Guarantees:
//  - Publish(m) calls every callback subscribed at that moment, in the order they subscribed, on
//    the caller's thread, before it returns.
//  - A Subscription receives messages from Subscribe() until it is destroyed or Reset(); it may
//    outlive its publisher, and a publisher may outlive its subscriptions: neither is ever left
//    pointing at the other.
//  - A callback may end its own subscription or another one while a message is being delivered:
//    a subscription ended during Publish() receives nothing more, not even that message.
//  - Subscribing during Publish() takes effect from the next message.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pelkor::scenes {

// What keeps one callback subscribed; moving it moves the subscription, destroying it ends it.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : ended_(std::move(other.ended_)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      ended_ = std::move(other.ended_);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Ends the subscription; nothing when there is none.
  void Reset() {
    if (ended_) *ended_ = true;
    ended_.reset();
  }
  bool Active() const { return ended_ != nullptr; }

 private:
  template <class Message>
  friend class Publisher;
  explicit Subscription(std::shared_ptr<bool> ended) : ended_(std::move(ended)) {}
  // Shared with the publisher's slot: true once the subscription has ended.
  std::shared_ptr<bool> ended_;
};

template <class Message>
class Publisher {
 public:
  using Callback = std::function<void(const Message&)>;

  Publisher() = default;
  // A copy of an object that publishes starts with no subscribers.
  Publisher(const Publisher&) {}
  Publisher& operator=(const Publisher&) { return *this; }

  [[nodiscard]] Subscription Subscribe(Callback callback) {
    auto ended = std::make_shared<bool>(false);
    slots_.push_back({ended, std::make_shared<Callback>(std::move(callback))});
    return Subscription(ended);
  }

  void Publish(const Message& message) {
    // A copy of the slots in force: callbacks may subscribe or end subscriptions meanwhile.
    const std::vector<Slot> slots = slots_;
    for (const Slot& slot : slots) {
      if (!*slot.ended) (*slot.callback)(message);
    }
    Prune();
  }

  std::size_t SubscriberCount() {
    Prune();
    return slots_.size();
  }

 private:
  struct Slot {
    std::shared_ptr<bool> ended;
    std::shared_ptr<Callback> callback;
  };
  void Prune() {
    std::vector<Slot> kept;
    kept.reserve(slots_.size());
    for (Slot& slot : slots_) {
      if (!*slot.ended) kept.push_back(std::move(slot));
    }
    slots_ = std::move(kept);
  }

  std::vector<Slot> slots_;
};

}  // namespace pelkor::scenes
