#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) is bent over time. The
// curves are the classic Penner set; the numbering of Ease matches the ids level data stores.
// This file only evaluates curves; it knows nothing of tweens or time.

#include <string_view>

namespace engine {

enum class Ease {
  Linear = 1,
  // clang-format off
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // clang-format on
  // Flashes swing between start and end a number of times (one by default, which is the plain
  // quadratic curve of the same kind); an odd count ends on the end value, an even one on the start.
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The shaping amount a curve uses when none is given: the overshoot of Back (1.70158), the
// amplitude of Elastic (1), the number of flashes of Flash (1); unused by the other curves.
float DefaultEaseAmount(Ease ease);

// Eased progress for progress t in [0, 1]; 0 maps to 0 and 1 to 1, and Back and Elastic
// overshoot in between.
float EaseValue(Ease ease, float t);
float EaseValue(Ease ease, float t, float amount);

// "OutElastic", "out-elastic", "out_elastic" (any case) or an id ("24"). An unknown name logs
// and gives kDefaultEase, as does the id 0, the "unset" curve of data files (without a log).
Ease EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
