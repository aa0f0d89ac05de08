// The numbers the portable library passes through the seam (platform/system_values.h and the
// colour and character-set values of the controls) are the system's own: each is checked
// here against the system's headers, so a wrong one stops the Windows build.

#include <windows.h>

#include <cstdint>

#include "platform/custom_control.h"
#include "platform/font.h"
#include "platform/system_values.h"
#include "platform/win32/handles.h"

namespace platform::win32 {
namespace {

// The headers spell some values as casts to a handle type, which no constant expression may
// hold. Here those names stand for plain numbers, so the macros expand to numbers.
namespace header_numbers {
using HWND = std::uintptr_t;
using HKEY = std::uintptr_t;
inline constexpr std::uintptr_t kBroadcastWindow = HWND_BROADCAST;
inline constexpr std::uintptr_t kCurrentUser = HKEY_CURRENT_USER;
}  // namespace header_numbers

constexpr bool StyleIs(std::uint32_t ours, DWORD system) { return ours == static_cast<std::uint32_t>(system); }

static_assert(show_window::kHide == SW_HIDE && show_window::kNormal == SW_SHOWNORMAL &&
              show_window::kMaximized == SW_SHOWMAXIMIZED);
static_assert(system_parameter::kSetScreenSaverRunning == SPI_SETSCREENSAVERRUNNING);
static_assert(system_metric::kScreenWidth == SM_CXSCREEN && system_metric::kScreenHeight == SM_CYSCREEN);
static_assert(window_message::kDisplayChange == WM_DISPLAYCHANGE && window_message::kSysKeyDown == WM_SYSKEYDOWN);
static_assert(kBroadcastWindow == header_numbers::kBroadcastWindow);
static_assert(window_long::kStyle == GWL_STYLE && window_long::kExtendedStyle == GWL_EXSTYLE);

static_assert(StyleIs(window_style::kPopup, WS_POPUP) && StyleIs(window_style::kChild, WS_CHILD) &&
              StyleIs(window_style::kVisible, WS_VISIBLE) && StyleIs(window_style::kClipChildren, WS_CLIPCHILDREN) &&
              StyleIs(window_style::kCaption, WS_CAPTION) && StyleIs(window_style::kBorder, WS_BORDER) &&
              StyleIs(window_style::kDialogFrame, WS_DLGFRAME) && StyleIs(window_style::kSystemMenu, WS_SYSMENU) &&
              StyleIs(window_style::kThickFrame, WS_THICKFRAME) &&
              StyleIs(window_style::kMinimizeBox, WS_MINIMIZEBOX) &&
              StyleIs(window_style::kMaximizeBox, WS_MAXIMIZEBOX));
static_assert(StyleIs(window_style::kExDialogModalFrame, WS_EX_DLGMODALFRAME) &&
              StyleIs(window_style::kExWindowEdge, WS_EX_WINDOWEDGE) &&
              StyleIs(window_style::kExControlParent, WS_EX_CONTROLPARENT) &&
              StyleIs(window_style::kExAppWindow, WS_EX_APPWINDOW));

static_assert(display_field::kBitsPerPel == DM_BITSPERPEL && display_field::kPelsWidth == DM_PELSWIDTH &&
              display_field::kPelsHeight == DM_PELSHEIGHT && display_field::kDisplayFrequency == DM_DISPLAYFREQUENCY);
static_assert(display_mode::kCurrentSettings == ENUM_CURRENT_SETTINGS);

static_assert(kPlatformWin32Windows == VER_PLATFORM_WIN32_WINDOWS && kPlatformWin32Nt == VER_PLATFORM_WIN32_NT);
static_assert(kOsVersionInfoSize == sizeof(OSVERSIONINFOA));

static_assert(SystemKeyNumber(registry::kCurrentUser) == header_numbers::kCurrentUser);
static_assert(registry::kAllAccess == KEY_ALL_ACCESS && registry::kRead == KEY_READ);
static_assert(registry::kString == REG_SZ && registry::kBinary == REG_BINARY && registry::kDword == REG_DWORD);
static_assert(registry::kSuccess == ERROR_SUCCESS && registry::kFileNotFound == ERROR_FILE_NOT_FOUND);

static_assert(virtual_key::kMenu == VK_MENU && virtual_key::kEscape == VK_ESCAPE && virtual_key::kSpace == VK_SPACE &&
              virtual_key::kF10 == VK_F10 && virtual_key::kLeft == VK_LEFT && virtual_key::kRight == VK_RIGHT);

static_assert(clBtnFace.SystemIndex() == COLOR_BTNFACE && clWindowText.SystemIndex() == COLOR_WINDOWTEXT &&
              clWindow.SystemIndex() == COLOR_WINDOW);
static_assert(kAnsiCharset == ANSI_CHARSET && kDefaultCharset == DEFAULT_CHARSET);

}  // namespace
}  // namespace platform::win32
