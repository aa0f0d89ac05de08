// Prints what a running program holds of the system, one line, for the long runs under Wine:
//   gdi=N user=N windows=N working_set_kb=N private_kb=N peak_working_set_kb=N
// gdi and user are GetGuiResources' counts. Where the system does not keep them (Wine answers 0
// and "not implemented"), gdi counts the used entries of the process's GDI handle table and user
// is -1; windows, the program's windows (top-level and inside them), is a USER count every system
// can give. Memory is GetProcessMemoryInfo's.
//
// Usage: GuiResources.exe --window CAPTION | --pid NUMBER | --self-test
// --self-test makes 100 brushes and 3 windows in this program and checks that the counts see them.
// Exit code 1 when the program is not found or cannot be opened.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The process environment block's pointer to the GDI handle table, and the table's layout: up
// to 65536 entries, each starting with the object's address (0 for an unused entry).
#ifdef _WIN64
constexpr std::size_t kGdiTableOffset = 0xF8;
constexpr std::size_t kGdiEntrySize = 24;
using GdiObjectAddress = std::uint64_t;
#else
constexpr std::size_t kGdiTableOffset = 0x94;
constexpr std::size_t kGdiEntrySize = 16;
using GdiObjectAddress = std::uint32_t;
#endif
constexpr std::size_t kGdiTableEntries = 0x10000;

using QueryInformationProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

bool ReadFrom(HANDLE process, const void* address, void* into, std::size_t size) {
  SIZE_T read = 0;
  return ReadProcessMemory(process, address, into, size, &read) && read == size;
}

// Used entries of the GDI handle table the process's environment block points to; -1 when it
// cannot be read.
long GdiTableCount(HANDLE process) {
  const auto query = reinterpret_cast<QueryInformationProcess>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return -1;
  PROCESS_BASIC_INFORMATION basic{};
  if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return -1;
  const char* environment = reinterpret_cast<const char*>(basic.PebBaseAddress);
  void* table = nullptr;
  if (!environment || !ReadFrom(process, environment + kGdiTableOffset, &table, sizeof table) || !table) return -1;
  std::vector<unsigned char> entries(kGdiTableEntries * kGdiEntrySize);
  if (!ReadFrom(process, table, entries.data(), entries.size())) return -1;
  long used = 0;
  for (std::size_t i = 0; i < kGdiTableEntries; ++i) {
    GdiObjectAddress object = 0;
    std::memcpy(&object, entries.data() + i * kGdiEntrySize, sizeof object);
    if (object != 0) ++used;
  }
  return used;
}

struct WindowCount {
  DWORD Process = 0;
  long Count = 0;
};

BOOL CALLBACK CountChild(HWND window, LPARAM parameter) {
  auto* windows = reinterpret_cast<WindowCount*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == windows->Process) ++windows->Count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM parameter) {
  CountChild(window, parameter);
  EnumChildWindows(window, CountChild, parameter);  // every depth, not only direct children
  return TRUE;
}

long WindowsOf(DWORD process) {
  WindowCount windows{process, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
  return windows.Count;
}

struct Figures {
  long Gdi = -1;
  long User = -1;
  long Windows = -1;
  unsigned long long WorkingSetKb = 0;
  unsigned long long PrivateKb = 0;
  unsigned long long PeakWorkingSetKb = 0;
};

Figures Measure(HANDLE process, DWORD processId) {
  Figures figures;
  SetLastError(ERROR_SUCCESS);
  const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
  const bool kept = gdi != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
  if (kept) {
    figures.Gdi = static_cast<long>(gdi);
    figures.User = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
  } else {
    figures.Gdi = GdiTableCount(process);
  }
  figures.Windows = WindowsOf(processId);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    figures.WorkingSetKb = memory.WorkingSetSize / 1024;
    // Wine leaves PrivateUsage at 0; the page-file usage is the same count on Windows.
    figures.PrivateKb = (memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage) / 1024;
    figures.PeakWorkingSetKb = memory.PeakWorkingSetSize / 1024;
  }
  return figures;
}

void Print(const Figures& figures) {
  std::printf("gdi=%ld user=%ld windows=%ld working_set_kb=%llu private_kb=%llu peak_working_set_kb=%llu\n",
              figures.Gdi, figures.User, figures.Windows, figures.WorkingSetKb, figures.PrivateKb,
              figures.PeakWorkingSetKb);
}

int SelfTest() {
  const Figures before = Measure(GetCurrentProcess(), GetCurrentProcessId());
  std::vector<HBRUSH> brushes;
  for (int i = 0; i < 100; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
  const HWND top = CreateWindowA("STATIC", "gui-resources self-test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
  CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  const Figures after = Measure(GetCurrentProcess(), GetCurrentProcessId());
  Print(before);
  Print(after);
  for (HBRUSH brush : brushes) DeleteObject(brush);
  DestroyWindow(top);
  const bool gdiSeen = after.Gdi - before.Gdi >= 100;
  // The system may add windows of its own for the new top-level one (Wine: an input method window).
  const bool windowsSeen = after.Windows - before.Windows >= 3;
  std::printf("self-test: gdi %s, windows %s\n", gdiSeen ? "seen" : "NOT SEEN", windowsSeen ? "seen" : "NOT SEEN");
  return gdiSeen && windowsSeen ? 0 : 1;
}

}  // namespace

int main(int count, char** arguments) {
  if (count == 2 && std::strcmp(arguments[1], "--self-test") == 0) return SelfTest();
  if (count != 3) {
    std::fprintf(stderr, "Usage: GuiResources.exe --window CAPTION | --pid NUMBER | --self-test\n");
    return 2;
  }
  DWORD processId = 0;
  if (std::strcmp(arguments[1], "--window") == 0) {
    const HWND window = FindWindowA(nullptr, arguments[2]);
    if (window) GetWindowThreadProcessId(window, &processId);
  } else if (std::strcmp(arguments[1], "--pid") == 0) {
    processId = static_cast<DWORD>(std::strtoul(arguments[2], nullptr, 0));
  }
  if (processId == 0) {
    std::fprintf(stderr, "no such program\n");
    return 1;
  }
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process) {
    std::fprintf(stderr, "cannot open process %lu (error %lu)\n", processId, GetLastError());
    return 1;
  }
  Print(Measure(process, processId));
  CloseHandle(process);
  std::fflush(stdout);
  return 0;
}
