// Base of everything a weak handle can point at, and the handle itself.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

/// Common base of GameObject and Component: shared ownership lives in the
/// scene tree, handles hold weak references.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) : std::enable_shared_from_this<Object>() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;
};

/// Weak, checked reference to an object or component. Reads as null once the
/// object has been destroyed (at the end of the frame of its Destroy), so it
/// can be kept across frames. A stale handle is harmless.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* raw) { Reset(raw); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  void Reset(T* raw = nullptr) {
    if (!raw) {
      ptr_.reset();
      return;
    }
    std::shared_ptr<Object> owner =
        static_cast<Object*>(const_cast<std::remove_const_t<T>*>(raw))->weak_from_this().lock();
    if (!owner) {
      ptr_.reset();
      return;
    }  // not owned by a tree (yet)
    ptr_ = std::shared_ptr<T>(owner, raw);
  }
  /// The object, or null when it no longer exists.
  T* Get() const {
    auto s = ptr_.lock();
    return s.get();
  }
  bool IsValid() const { return !ptr_.expired(); }
  explicit operator bool() const { return IsValid(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  bool operator==(std::nullptr_t) const { return !IsValid(); }

 private:
  std::weak_ptr<T> ptr_;
};

/// `action` tied to `receiver`'s lifetime: a callable that runs
/// action(*receiver, args...) while the receiver exists and does nothing once
/// it has been destroyed. Listeners, dialog answers and delayed calls of a
/// component take this form instead of guarding a handle of their own.
template <class R, class F>
auto BoundTo(R* receiver, F action) {
  return [receiver = Ref<R>(receiver), action = std::move(action)](auto&&... args) {
    if (R* r = receiver.Get()) action(*r, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace eng
