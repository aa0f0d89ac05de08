#include "graphics/pixel_memory.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#include "common/sanitizers.h"

namespace graphics {
namespace {

// A transition holds three bitmaps of the picture's size besides the picture (the old image, the
// new one, the frame); a decode on another thread may free one more meanwhile.
constexpr std::size_t kKeptBlocks = 4;
// Four screen-sized bitmaps of a large display; a block larger than this is never kept (a
// photograph decoded whole on its way to the screen's size, for instance).
constexpr std::size_t kKeptBytes = std::size_t{128} << 20;
constexpr std::size_t kLargestKeptBlock = std::size_t{64} << 20;

// Reused memory would hide a use after free from the address sanitizer.
constexpr bool kReuseBlocks = !saver::kAddressSanitizer;

struct KeptBlock {
  void* Block = nullptr;
  std::size_t Bytes = 0;
};

// The kept blocks, oldest first; the bitmaps of the show are made and freed on more than one
// thread.
class KeptBlocks {
 public:
  void* Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(FMutex);
    for (std::size_t i = FCount; i-- > 0;) {
      if (FBlocks[i].Bytes != bytes) continue;
      void* block = FBlocks[i].Block;
      Remove(i);
      return block;
    }
    return nullptr;
  }

  // False when the block is not kept: the caller frees it.
  bool Keep(void* block, std::size_t bytes) {
    if (bytes > kLargestKeptBlock) return false;
    std::array<void*, kKeptBlocks> evicted{};
    std::size_t evictedCount = 0;
    {
      const std::lock_guard<std::mutex> lock(FMutex);
      while (FCount > 0 && (FCount == kKeptBlocks || FTotal + bytes > kKeptBytes)) {
        evicted[evictedCount++] = FBlocks[0].Block;
        Remove(0);
      }
      FBlocks[FCount++] = {block, bytes};
      FTotal += bytes;
    }
    // Freed outside the lock: giving memory back to the system takes a while.
    for (std::size_t i = 0; i < evictedCount; ++i) ::operator delete(evicted[i]);
    return true;
  }

 private:
  void Remove(std::size_t index) {
    FTotal -= FBlocks[index].Bytes;
    std::copy(FBlocks.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              FBlocks.begin() + static_cast<std::ptrdiff_t>(FCount), FBlocks.begin() + static_cast<std::ptrdiff_t>(index));
    --FCount;
  }

  std::mutex FMutex;
  std::array<KeptBlock, kKeptBlocks> FBlocks{};
  std::size_t FCount = 0;
  std::size_t FTotal = 0;
};

// Never destroyed: bitmaps that live until the program ends still give their blocks back.
KeptBlocks& Kept() {
  static KeptBlocks* const kept = new KeptBlocks;
  return *kept;
}

}  // namespace

void* AllocatePixelMemory(std::size_t bytes) {
  if (kReuseBlocks && bytes >= kKeptPixelBlockBytes) {
    if (void* block = Kept().Take(bytes)) return block;
  }
  return ::operator new(bytes);
}

void ReleasePixelMemory(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (kReuseBlocks && bytes >= kKeptPixelBlockBytes && Kept().Keep(block, bytes)) return;
  ::operator delete(block);
}

}  // namespace graphics
