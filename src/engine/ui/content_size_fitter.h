#pragma once
// ContentSizeFitter: resizes its own element to what its content asks for (the minimum or the
// preferred size of its layout group or text), per axis. Parents are not told; it is for
// elements that size themselves, such as a toast growing with its message.

#include "engine/component.h"
#include "engine/field_visitor.h"

namespace engine::ui {

class LayoutPass;

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Applies the fit along one axis; called by the layout pass.
  void Fit(LayoutPass& pass, int axis);
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ContentSizeFitter::FitMode> {
  static constexpr EnumEntry entries[] = {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}};
};
