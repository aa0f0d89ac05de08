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
      : quotient_(quotient),
        remainder_(remainder),
        divisor_(divisor),
        stepQuotient_(step / divisor),
        stepRemainder_(step % divisor) {
    if (stepRemainder_ < 0) {
      stepRemainder_ += divisor_;
      --stepQuotient_;
    }
  }

  Integer Quotient() const { return quotient_; }
  Integer Remainder() const { return remainder_; }

  // The value plus one step.
  void Advance() {
    quotient_ += stepQuotient_;
    remainder_ += stepRemainder_;
    if (remainder_ >= divisor_) {
      remainder_ -= divisor_;
      ++quotient_;
    }
  }

  // The value minus one step.
  void Retreat() {
    quotient_ -= stepQuotient_;
    remainder_ -= stepRemainder_;
    if (remainder_ < 0) {
      remainder_ += divisor_;
      --quotient_;
    }
  }

 private:
  Integer quotient_;
  Integer remainder_;
  Integer divisor_;
  Integer stepQuotient_;   // floor(step / divisor)
  Integer stepRemainder_;  // step - stepQuotient_ * divisor, in [0, divisor)
};

}  // namespace graphics
