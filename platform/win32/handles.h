#pragma once
// Conversions between the library's handles and the system's, and owners of the system
// objects the backend makes.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/operating_system.h"

namespace platform::win32 {

inline HWND ToHwnd(WindowHandle handle) { return reinterpret_cast<HWND>(handle); }
inline WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// The number of a registry key as the system's headers spell it. The predefined root keys
// are 32-bit numbers with the top bit set (0x80000001 the current user's), which the headers
// widen with their sign on 64-bit Windows; the keys the system opens are handles as they are.
constexpr std::uintptr_t SystemKeyNumber(RegistryKeyHandle key) {
  if (key < 0x80000000u || key > 0xFFFFFFFFu) return key;
  return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<std::int32_t>(key)));
}
inline HKEY ToHkey(RegistryKeyHandle key) { return reinterpret_cast<HKEY>(SystemKeyNumber(key)); }
inline RegistryKeyHandle FromHkey(HKEY key) { return reinterpret_cast<RegistryKeyHandle>(key); }

// A font, brush or other drawing object, deleted with its owner.
struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
};
template <class Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

// The screen's device context, for measuring text.
class ScreenDC {
 public:
  ScreenDC() : FDc(::GetDC(nullptr)) {}
  ~ScreenDC() { ::ReleaseDC(nullptr, FDc); }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  operator HDC() const { return FDc; }

 private:
  HDC FDc;
};

// An object selected into a device context until the end of the scope.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : FDc(dc), FPrevious(::SelectObject(dc, object)) {}
  ~Selection() { ::SelectObject(FDc, FPrevious); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC FDc;
  HGDIOBJ FPrevious;
};

}  // namespace platform::win32
