#pragma once
// Intrusive circular doubly-linked list used by the async layer for frames, awaiters, waits and
// cancellation callbacks. A node unlinks itself in O(1) without knowing its list, so an awaiter
// destroyed with its coroutine frame leaves nothing dangling. Nothing here allocates.
#include <cstddef>

namespace Engine::detail {

struct ListNode {
  ListNode() = default;
  ListNode(const ListNode&) = delete;
  ListNode& operator=(const ListNode&) = delete;
  ~ListNode() { Unlink(); }

  bool Linked() const noexcept { return next != nullptr; }
  void Unlink() noexcept {
    if (!next) return;
    prev->next = next;
    next->prev = prev;
    prev = next = nullptr;
  }

  ListNode* prev = nullptr;
  ListNode* next = nullptr;
};

// T derives from ListNode. The list owns nothing: dying, it detaches whatever is still linked.
template <class T>
class IntrusiveList {
 public:
  IntrusiveList() noexcept { head.prev = head.next = &head; }
  IntrusiveList(const IntrusiveList&) = delete;
  IntrusiveList& operator=(const IntrusiveList&) = delete;
  ~IntrusiveList() {
    while (PopFront()) {
    }
    head.prev = head.next = nullptr;
  }

  bool Empty() const noexcept { return head.next == &head; }
  T* Front() const noexcept { return Empty() ? nullptr : static_cast<T*>(head.next); }

  void PushBack(T* item) noexcept {
    ListNode* node = item;
    node->prev = head.prev;
    node->next = &head;
    head.prev->next = node;
    head.prev = node;
  }

  // Links item just before `before`, a node of this list.
  void InsertBefore(T* item, T* before) noexcept {
    ListNode* node = item;
    ListNode* next = before;
    node->prev = next->prev;
    node->next = next;
    next->prev->next = node;
    next->prev = node;
  }

  T* PopFront() noexcept {
    T* item = Front();
    if (item) static_cast<ListNode*>(item)->Unlink();
    return item;
  }

  // Moves every node of other to the front (or back) of this list, keeping their order.
  void SpliceFront(IntrusiveList& other) noexcept { Splice(head.next, other); }
  void SpliceBack(IntrusiveList& other) noexcept { Splice(&head, other); }

  size_t Count() const noexcept {
    size_t n = 0;
    for (const ListNode* node = head.next; node != &head; node = node->next) ++n;
    return n;
  }

  // The first node for which pred holds, or null; pred must not unlink nodes.
  template <class Pred>
  T* FindFirst(Pred&& pred) const {
    for (ListNode* node = head.next; node != &head; node = node->next)
      if (pred(static_cast<T*>(node))) return static_cast<T*>(node);
    return nullptr;
  }

 private:
  // Inserts other's nodes before `before`.
  void Splice(ListNode* before, IntrusiveList& other) noexcept {
    if (other.Empty()) return;
    ListNode* first = other.head.next;
    ListNode* last = other.head.prev;
    other.head.prev = other.head.next = &other.head;
    ListNode* after = before->prev;
    after->next = first;
    first->prev = after;
    last->next = before;
    before->prev = last;
  }

  ListNode head;
};

}  // namespace Engine::detail
