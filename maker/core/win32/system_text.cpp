// Windows' narrow file functions read paths in the user's code page (CP_ACP); the maker's text
// is UTF-8, and its arguments come from the wide command line.

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "maker/core/maker_error.h"
#include "maker/core/text_paths.h"

namespace maker {
namespace {

std::wstring Widened(const std::string& text, UINT codePage) {
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// The wide text in codePage; usedDefault tells whether a character had no place in it.
std::string Narrowed(const std::wstring& wide, UINT codePage, BOOL* usedDefault) {
  if (wide.empty()) return {};
  // CP_UTF8 takes no default character, and represents everything.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, codePage == CP_UTF8 ? nullptr : usedDefault);
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr,
                        nullptr);
  return text;
}

struct LocalFreer {
  void operator()(LPWSTR* block) const { ::LocalFree(block); }
};

}  // namespace

std::string SystemPath(const std::string& text) {
  BOOL usedDefault = FALSE;
  std::string path = Narrowed(Widened(text, CP_UTF8), CP_ACP, &usedDefault);
  if (usedDefault) {
    throw EMakerError("the path " + text + " holds a character outside this system's code page (" +
                      std::to_string(::GetACP()) + "); rename the file or folder, or move it");
  }
  return path;
}

std::string TextFromSystemPath(const std::string& systemPath) {
  return Narrowed(Widened(systemPath, CP_ACP), CP_UTF8, nullptr);
}

std::vector<std::string> CommandLineArguments(int, char**) {
  ::SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreer> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> texts;
  for (int i = 1; arguments && i < count; ++i) texts.push_back(Narrowed(arguments.get()[i], CP_UTF8, nullptr));
  return texts;
}

}  // namespace maker
