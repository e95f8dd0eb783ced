#pragma once
// RowPresses: the rows of a panel the autoplay pressed during one visit that took the press
// without spending anything (an ad offer with no ad ready, a price out of reach), so it does
// not press them again every frame. It only remembers; which row to press is the caller's.

namespace app {

class RowPresses {
 public:
  void Reset() {
    refused_ = 0;
    pressed_ = 0;
  }
  // Before choosing a row: the row pressed last, if the money is as it was then, is refused.
  void Settle(int money) {
    if (pressed_ && money == moneyAtPress_) refused_ |= 1u << pressed_;
    pressed_ = 0;
  }
  bool Refused(int row) const { return (refused_ & (1u << row)) != 0; }
  void Pressed(int row, int money) {
    pressed_ = row;
    moneyAtPress_ = money;
  }

 private:
  unsigned refused_ = 0;
  int pressed_ = 0;
  int moneyAtPress_ = 0;
};

}  // namespace app
