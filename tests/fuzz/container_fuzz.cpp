// The container reading steps on an arbitrary file, as the screensaver's unpacking runs them:
// the trailer, then every entry's header and the copy of its data into the target folder.
//
// The copies go to a folder three levels below the scratch folder, so that a name that escaped
// its folder would leave a file where none may be. After each input the scratch folder must hold exactly the input
// file, the folders down to the target and, inside the target, plain files whose names the
// reader accepts; the target is emptied for the next input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "container/format.h"
#include "container/reader.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
  fuzz::ScratchFolder Scratch{"container"};
  fs::path Input = Scratch.Path() / "input.exe";
  fs::path Target = Scratch.Path() / "a" / "b" / "target";

  Layout() { fs::create_directories(Target); }
};

void ReadEverything(const std::string& path, const std::string& prefix) {
  auto carried = container::ReadContainerTrailer(path);
  if (!carried) return;
  for (std::int32_t entry = 0; entry < carried->EntryCount; ++entry) {
    const container::EntryHeader header = container::ReadEntryHeader(carried->File);
    fuzz::Expect(container::IsPlainFileName(header.Name), "an entry name that leaves its folder was accepted");
    container::CopyEntryData(carried->File, header.DataSize, prefix + header.Name);
  }
  carried->File.Close();
}

// Everything below the scratch folder must be one of the expected paths or a plain file in
// the target folder.
void CheckNothingWrittenOutside(const Layout& layout) {
  const fs::path root = layout.Scratch.Path();
  const std::set<fs::path> expected{layout.Input, root / "a", root / "a" / "b", layout.Target};
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const fs::path& path = item.path();
    if (expected.count(path)) continue;
    fuzz::Expect(path.parent_path() == layout.Target, "a file was written outside the target folder: " + path.string());
    fuzz::Expect(item.is_regular_file() && !item.is_symlink(), "not a plain file in the target folder: " + path.string());
    fuzz::Expect(container::IsPlainFileName(path.filename().string()), "an unexpected name: " + path.string());
  }
}

void EmptyTarget(const Layout& layout) {
  for (const auto& item : fs::directory_iterator(layout.Target)) fs::remove_all(item.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Layout layout;
  fuzz::WriteFile(layout.Input, data, size);
  fuzz::Refusing([&] { ReadEverything(layout.Input.string(), layout.Target.string() + "/"); });
  CheckNothingWrittenOutside(layout);
  EmptyTarget(layout);
  return 0;
}
