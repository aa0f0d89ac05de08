#pragma once
// Which vector instructions the pixel kernels use, chosen once at run time. The Windows product
// is compiled for processors without SSE, so every kernel that gains from vector registers is
// compiled in one variant per set below and the best one the processor has is picked when the
// kernel runs. Every variant gives exactly the plain variant's bytes.

#include <optional>
#include <string_view>

namespace graphics {

// Ordered from least to most: a processor that has a set has every set before it.
enum class InstructionSet { Plain, Sse2, Avx2 };

inline constexpr InstructionSet AllInstructionSets[] = {InstructionSet::Plain, InstructionSet::Sse2,
                                                        InstructionSet::Avx2};
inline constexpr int InstructionSetCount = 3;

const char* InstructionSetName(InstructionSet set);
std::optional<InstructionSet> InstructionSetNamed(std::string_view name);

// The best set this processor and its system support (AVX2 only where the system saves the
// wide registers), found once.
InstructionSet DetectedInstructionSet();

bool Supports(InstructionSet set);

// The set the kernels use: the detected one, or a lesser one named by the environment variable
// SAVER_INSTRUCTION_SET (plain, sse2, avx2), so that benchmarks can compare the variants.
InstructionSet ActiveInstructionSet();

// Makes the kernels use a set the processor supports until the object ends, for tests and
// benchmarks comparing the variants.
class ForcedInstructionSet {
 public:
  explicit ForcedInstructionSet(InstructionSet set);
  ~ForcedInstructionSet();
  ForcedInstructionSet(const ForcedInstructionSet&) = delete;
  ForcedInstructionSet& operator=(const ForcedInstructionSet&) = delete;

 private:
  InstructionSet FPrevious;
};

// The variant of a kernel for the active set, from a table listing one per set in the order of
// InstructionSet.
template <typename Kernel>
Kernel ChooseKernel(const Kernel (&variants)[InstructionSetCount]) {
  return variants[static_cast<int>(ActiveInstructionSet())];
}

}  // namespace graphics
