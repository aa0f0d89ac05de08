#include "graphics/instruction_set.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace graphics {
namespace {

struct NamedSet {
  InstructionSet Set;
  const char* Name;
};

constexpr NamedSet SetNames[] = {
    {InstructionSet::Plain, "plain"},
    {InstructionSet::Sse2, "sse2"},
    {InstructionSet::Avx2, "avx2"},
};

InstructionSet Detect() {
#if defined(__i386__) || defined(__x86_64__)
  // The processor's features are read by the compiler's runtime; the AVX2 test includes the
  // check that the system saves the wide registers on a thread switch.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return InstructionSet::Avx2;
  if (__builtin_cpu_supports("sse2")) return InstructionSet::Sse2;
#endif
  return InstructionSet::Plain;
}

InstructionSet ChosenAtStart() {
  const InstructionSet best = DetectedInstructionSet();
  const char* named = std::getenv("SAVER_INSTRUCTION_SET");
  if (named == nullptr) return best;
  const std::optional<InstructionSet> wanted = InstructionSetNamed(named);
  // An unknown name, or a set the processor lacks, leaves the best one in use.
  return wanted && *wanted <= best ? *wanted : best;
}

// -1 until the first kernel runs.
std::atomic<int> active{-1};

}  // namespace

const char* InstructionSetName(InstructionSet set) {
  for (const NamedSet& named : SetNames)
    if (named.Set == set) return named.Name;
  return "unknown";
}

std::optional<InstructionSet> InstructionSetNamed(std::string_view name) {
  for (const NamedSet& named : SetNames)
    if (name == named.Name) return named.Set;
  return std::nullopt;
}

InstructionSet DetectedInstructionSet() {
  static const InstructionSet detected = Detect();
  return detected;
}

bool Supports(InstructionSet set) { return set <= DetectedInstructionSet(); }

InstructionSet ActiveInstructionSet() {
  int set = active.load(std::memory_order_relaxed);
  if (set < 0) {
    // Several threads may get here at once; they all store the same value.
    set = static_cast<int>(ChosenAtStart());
    active.store(set, std::memory_order_relaxed);
  }
  return static_cast<InstructionSet>(set);
}

ForcedInstructionSet::ForcedInstructionSet(InstructionSet set) : FPrevious(ActiveInstructionSet()) {
  if (!Supports(set)) {
    throw std::logic_error(std::string("this processor lacks the instruction set ") + InstructionSetName(set));
  }
  active.store(static_cast<int>(set), std::memory_order_relaxed);
}

ForcedInstructionSet::~ForcedInstructionSet() { active.store(static_cast<int>(FPrevious), std::memory_order_relaxed); }

}  // namespace graphics
