#pragma once
// HeadlessBackend: a backend without a screen, for the headless program and tests. It counts
// the draw calls a real backend would issue and keeps nothing else; it has no pixels to read.

#include "render/render_backend.h"

namespace render {

class HeadlessBackend final : public RenderBackend {
 public:
  void BeginFrame(int width, int height) override;
  void Draw(const DrawList& list) override { frameDrawCalls_ += list.drawCalls; }
  void EndFrame() override;
  bool ReadPixels(Image& out) override;
  int drawCalls() const override { return lastDrawCalls_; }
  int framesDrawn() const { return framesDrawn_; }

 private:
  int frameDrawCalls_ = 0;
  int lastDrawCalls_ = 0;
  int framesDrawn_ = 0;
};

}  // namespace render
