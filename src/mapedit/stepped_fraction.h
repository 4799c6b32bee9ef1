#pragma once

#include <cstdint>

// a / b rounded down, for b > 0.
constexpr std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

// A value kept as whole + remainder / denominator (0 <= remainder <
// denominator) and advanced by a fixed step: two additions and no division
// or rounding a step, so that long runs of steps stay exact.
class SteppedFraction {
public:
    struct Step {
        std::int64_t Whole;
        std::int64_t Remainder;
    };

    // The step numerator / denominator.
    static constexpr Step StepOf(std::int64_t numerator, std::int64_t denominator)
    {
        const std::int64_t whole = FloorDivide(numerator, denominator);
        return {whole, numerator - whole * denominator};
    }

    // numerator / denominator, with denominator > 0.
    constexpr SteppedFraction(std::int64_t numerator, std::int64_t denominator, Step step)
        : denominator_(denominator), whole_(FloorDivide(numerator, denominator)),
          remainder_(numerator - whole_ * denominator), step_(step)
    {
    }

    // whole + remainder / denominator, with 0 <= remainder < denominator.
    static constexpr SteppedFraction FromParts(std::int64_t whole, std::int64_t remainder,
                                               std::int64_t denominator, Step step)
    {
        return {Parts{}, whole, remainder, denominator, step};
    }

    constexpr std::int64_t floor() const { return whole_; }
    constexpr std::int64_t remainder() const { return remainder_; }
    constexpr std::int64_t ceil() const { return whole_ + (remainder_ > 0 ? 1 : 0); }

    // Without a branch: whether the remainder carries is as good as random.
    // The remainder goes down by the denominator at once and gets it back
    // where that went below zero: four quick steps from one remainder to
    // the next, which bound how fast a row of them runs.
    constexpr void advance()
    {
        const std::int64_t carried = remainder_ + (step_.Remainder - denominator_);
        const std::int64_t kept = carried >> 63; // all ones where it did not carry
        remainder_ = carried + (denominator_ & kept);
        whole_ += step_.Whole + 1 + kept;
    }

    // Adds numerator / denominator where that moves the whole part by at
    // most one; false otherwise, with the value left as it was.
    constexpr bool addNear(std::int64_t numerator)
    {
        const std::int64_t remainder = remainder_ + numerator;
        if (remainder >= 0 && remainder < denominator_) {
            remainder_ = remainder;
        } else if (remainder >= denominator_ && remainder - denominator_ < denominator_) {
            remainder_ = remainder - denominator_;
            ++whole_;
        } else if (remainder < 0 && remainder >= -denominator_) {
            remainder_ = remainder + denominator_;
            --whole_;
        } else {
            return false;
        }
        return true;
    }

private:
    struct Parts {};

    constexpr SteppedFraction(Parts, std::int64_t whole, std::int64_t remainder,
                              std::int64_t denominator, Step step)
        : denominator_(denominator), whole_(whole), remainder_(remainder), step_(step)
    {
    }

    std::int64_t denominator_;
    std::int64_t whole_;
    std::int64_t remainder_;
    Step step_;
};
