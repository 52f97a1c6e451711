#pragma once
// Whole wheel lines out of wheel units: a notch is 120 units, a fine-grained wheel sends less,
// and the part of a line that is left waits for the next turn in the same direction or the other.

class WheelLines {
public:
    static constexpr int kUnitsPerLine = 120;

    // Adds a turn and returns the whole lines it completes (signed: positive towards the user's
    // screen top, as the wheel reports).
    int add(int units);
    int remainder() const { return mRemainder; }

private:
    int mRemainder = 0;
};
