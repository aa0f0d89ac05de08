#pragma once
// Values of the operating system's interface that the portable code passes through the seam,
// with the numbers the system itself uses (the Windows backend checks each against the
// system's headers). Named in the library's style, so they never clash with the system's macros.

#include <cstdint>

#include "platform/operating_system.h"

namespace platform {

// ShowWindow commands.
namespace show_window {
inline constexpr int kHide = 0;
inline constexpr int kNormal = 1;
inline constexpr int kMaximized = 3;
}  // namespace show_window

// SystemParametersInfoA actions.
namespace system_parameter {
inline constexpr unsigned kSetScreenSaverRunning = 97;
}  // namespace system_parameter

// GetSystemMetrics indices.
namespace system_metric {
inline constexpr int kScreenWidth = 0;
inline constexpr int kScreenHeight = 1;
}  // namespace system_metric

// The window classes of the library's own windows, as FindWindowA takes them.
namespace window_class {
inline constexpr char kApplication[] = "TApplication";
inline constexpr char kForm[] = "SaverForm";
}  // namespace window_class

// Window messages the programs send or handle by number.
namespace window_message {
inline constexpr unsigned kDisplayChange = 0x007E;
inline constexpr unsigned kSysKeyDown = 0x0104;
// A window's monitor scale changed (it moved to another monitor, or the scale was changed).
inline constexpr unsigned kDpiChanged = 0x02E0;
}  // namespace window_message

// The pseudo-window that addresses every top-level window.
inline constexpr WindowHandle kBroadcastWindow = 0xFFFF;

// GetWindowLongA / SetWindowLongA.
namespace window_long {
inline constexpr int kStyle = -16;
inline constexpr int kExtendedStyle = -20;
}  // namespace window_long

// Window styles (the style and extended style of TCreateParams and GWL_STYLE).
namespace window_style {
inline constexpr std::uint32_t kPopup = 0x80000000;
inline constexpr std::uint32_t kChild = 0x40000000;
inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kClipChildren = 0x02000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;  // border and dialog frame
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kDialogFrame = 0x00400000;
inline constexpr std::uint32_t kSystemMenu = 0x00080000;
inline constexpr std::uint32_t kThickFrame = 0x00040000;
inline constexpr std::uint32_t kMinimizeBox = 0x00020000;
inline constexpr std::uint32_t kMaximizeBox = 0x00010000;
inline constexpr std::uint32_t kExDialogModalFrame = 0x00000001;
inline constexpr std::uint32_t kExWindowEdge = 0x00000100;
inline constexpr std::uint32_t kExControlParent = 0x00010000;
inline constexpr std::uint32_t kExAppWindow = 0x00040000;
inline constexpr std::uint32_t kExTopmost = 0x00000008;
inline constexpr std::uint32_t kExToolWindow = 0x00000080;
inline constexpr std::uint32_t kExAcceptFiles = 0x00000010;
}  // namespace window_style

// DisplayMode::Fields: which members of a display mode are meant.
namespace display_field {
inline constexpr std::uint32_t kBitsPerPel = 0x00040000;
inline constexpr std::uint32_t kPelsWidth = 0x00080000;
inline constexpr std::uint32_t kPelsHeight = 0x00100000;
inline constexpr std::uint32_t kDisplayFrequency = 0x00400000;
}  // namespace display_field

// EnumDisplaySettingsA's mode numbers beside 0, 1, ...
namespace display_mode {
inline constexpr std::uint32_t kCurrentSettings = 0xFFFFFFFF;  // the mode the display runs in now
}  // namespace display_mode

// OsVersionInfo::PlatformId.
inline constexpr std::uint32_t kPlatformWin32Windows = 1;
inline constexpr std::uint32_t kPlatformWin32Nt = 2;
// The size of the version record the system expects to be filled in (OSVERSIONINFOA).
inline constexpr std::uint32_t kOsVersionInfoSize = 148;

namespace registry {
inline constexpr RegistryKeyHandle kCurrentUser = 0x80000001;
inline constexpr std::uint32_t kAllAccess = 0x000F003F;
inline constexpr std::uint32_t kRead = 0x00020019;
// Value types.
inline constexpr std::uint32_t kString = 1;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;
// Answers of the registry calls.
inline constexpr long kSuccess = 0;
inline constexpr long kFileNotFound = 2;
}  // namespace registry

// Virtual key codes the programs name.
namespace virtual_key {
inline constexpr std::uint16_t kMenu = 0x12;  // Alt
inline constexpr std::uint16_t kEscape = 0x1B;
inline constexpr std::uint16_t kSpace = 0x20;
inline constexpr std::uint16_t kLeft = 0x25;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kRight = 0x27;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint16_t kDelete = 0x2E;
inline constexpr std::uint16_t kF10 = 0x79;
}  // namespace virtual_key

}  // namespace platform
