#pragma once
// RunnerAutoplay: the built-in player's hand in the runner mini-game. A touch starts the run;
// then, before each pair of gates, it swipes the runner towards the side that leaves the bigger
// crowd (reading the gates as a player reads them), and at the finish it waits. It plays only
// through the input driver's finger.

namespace app {

class InputDriver;

class RunnerAutoplay {
 public:
  // Plays this frame when a runner game is on; false when none is.
  bool Play(InputDriver& driver);

 private:
  bool started_ = false;
};

}  // namespace app
