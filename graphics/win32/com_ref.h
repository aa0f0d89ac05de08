#pragma once
// Ownership of COM objects and of the calling thread's COM initialisation.

#include <objbase.h>

namespace graphics::win32 {

// Holds one reference to a COM interface and releases it when destroyed.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() { reset(); }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  // The slot a creating call fills; whatever was held before is released first.
  Interface** put() {
    reset();
    return &pointer_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

 private:
  void reset() {
    if (pointer_) pointer_->Release();
    pointer_ = nullptr;
  }
  Interface* pointer_ = nullptr;
};

// COM initialised for the current thread for the lifetime of the object. A thread that already
// runs COM in another threading model keeps it (the call fails with RPC_E_CHANGED_MODE, COM is
// usable all the same) and is then not uninitialised here.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

}  // namespace graphics::win32
