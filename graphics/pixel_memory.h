#pragma once
// Memory for the pixels of large bitmaps, kept for the next bitmap of the same size when a bitmap
// lets it go.
//
// Heaps hand large blocks straight back to the system when they are freed (the Windows heap
// always; the C library's heap on Linux only until it has seen a few), and a block that comes
// fresh from the system costs a page fault for every page it is first touched at. A transition
// makes its working bitmaps afresh and frees them at its end, every time a picture comes up, and
// the pictures of a show mostly have one size, the screen's: what one transition freed, the next
// takes again instead of faulting in the same amount of fresh memory.

#include <cstddef>

namespace graphics {

// Blocks of at least this size are kept when freed; smaller ones are the heap's business.
inline constexpr std::size_t kKeptPixelBlockBytes = std::size_t{256} << 10;

// A block of the given size, one kept from a bitmap of that size where there is one. Throws
// std::bad_alloc like operator new.
void* AllocatePixelMemory(std::size_t bytes);
// Gives the block back: kept for reuse, within a few blocks and a limit on their total, or freed.
void ReleasePixelMemory(void* block, std::size_t bytes) noexcept;

// The allocator of the bitmaps' pixel rows.
template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}
  T* allocate(std::size_t count) { return static_cast<T*>(AllocatePixelMemory(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { ReleasePixelMemory(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace graphics
