#pragma once
// The floor of a value by a fixed divisor, with its remainder, for a value that moves by a fixed
// step: each step adds the step's own quotient and remainder and carries at most once, so no
// step divides.

namespace graphics {

template <class Integer>
class SteppedQuotient {
 public:
  // The value quotient * divisor + remainder (remainder in [0, divisor), divisor > 0), moving
  // by step, which may be negative.
  SteppedQuotient(Integer quotient, Integer remainder, Integer divisor, Integer step)
      : FQuotient(quotient),
        FRemainder(remainder),
        FDivisor(divisor),
        FStepQuotient(step / divisor),
        FStepRemainder(step % divisor) {
    if (FStepRemainder < 0) {
      FStepRemainder += FDivisor;
      --FStepQuotient;
    }
  }

  Integer Quotient() const { return FQuotient; }
  Integer Remainder() const { return FRemainder; }

  // The value plus one step.
  void Advance() {
    FQuotient += FStepQuotient;
    FRemainder += FStepRemainder;
    if (FRemainder >= FDivisor) {
      FRemainder -= FDivisor;
      ++FQuotient;
    }
  }

  // The value minus one step.
  void Retreat() {
    FQuotient -= FStepQuotient;
    FRemainder -= FStepRemainder;
    if (FRemainder < 0) {
      FRemainder += FDivisor;
      --FQuotient;
    }
  }

 private:
  Integer FQuotient;
  Integer FRemainder;
  Integer FDivisor;
  Integer FStepQuotient;   // floor(step / divisor)
  Integer FStepRemainder;  // step - FStepQuotient * divisor, in [0, divisor)
};

}  // namespace graphics
