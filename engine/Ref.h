// Intrusive reference counting for everything the scene graph owns.
//
// Ownership rules of the engine:
//  - A parent node holds a Ref to each child; a scene holds its layers; the scene manager holds its
//    scene stack. That is the only ownership in the game's own code.
//  - Screens keep plain pointers (non-owning) to the children they create. They stay valid while
//    the child is in the tree.
//  - The scheduler, the action manager and the touch dispatcher hold a Ref to the target while they
//    call into it, so a node removed from its parent inside its own callback lives until the
//    callback returns.
#pragma once

#include <cstddef>
#include <utility>

namespace eng {

class RefCounted {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() { ++refs_; }
    // Deletes the object when the last reference goes.
    void release() {
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const { return refs_; }

  private:
    int refs_ = 0;
};

// Smart pointer over RefCounted. A default-constructed Ref is empty ("nothing").
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes a reference to p (p may already be referenced elsewhere).
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    ~Ref() { reset(); }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        if (p_) {
            T* p = p_;
            p_ = nullptr;
            p->release();
        }
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

  private:
    T* p_ = nullptr;
};

// Creates a T with its constructor and takes the first reference.
template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace eng
