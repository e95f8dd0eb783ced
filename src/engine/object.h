#pragma once
// Object is the base of everything the object tree owns (game objects and components): it
// carries the process-unique instance id and the liveness token that weak handles watch.
// Ref<T> is that weak handle: it tests empty from the moment its object is destroyed, even
// though the memory itself is released only at the end of the frame.

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  bool IsDestroyed() const { return !token_->alive; }
  const std::shared_ptr<const LifeToken>& lifeToken() const { return constToken_; }

 protected:
  // From here on every Ref to this object tests empty.
  void MarkDestroyed() { token_->alive = false; }

 private:
  int instanceId_;
  std::shared_ptr<LifeToken> token_;
  std::shared_ptr<const LifeToken> constToken_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) token_ = object->lifeToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : token_(other.token()), ptr_(other.rawPointer()) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    token_.reset();
    ptr_ = nullptr;
  }

  // Two handles are equal when they name the same live object, or are both empty.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  const std::shared_ptr<const LifeToken>& token() const { return token_; }
  T* rawPointer() const { return ptr_; }

 private:
  std::shared_ptr<const LifeToken> token_;
  T* ptr_ = nullptr;
};

// Casts a handle down the class tree; empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace engine
