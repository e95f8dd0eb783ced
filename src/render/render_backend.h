#pragma once
// RenderBackend: what a platform implements to put draw lists on a screen. The render layer
// builds the lists; a backend uploads the primitive meshes, the atlas and the instances, and
// issues the calls. Nothing above the platform layer sees a graphics API.

#include "render/draw_list.h"
#include "render/image.h"
#include "render/ui_draw_list.h"

namespace render {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Starts a frame of this size in pixels; the first list drawn clears the screen.
  virtual void BeginFrame(int width, int height) = 0;
  // Draws one camera's list over what is there.
  virtual void Draw(const DrawList& list) = 0;
  virtual void EndFrame() = 0;
  // The UI drawn over the world as each frame ends, until another is set; null for none. The
  // list is read at EndFrame, so the caller keeps it alive and may rebuild it in between. A
  // backend that shows nothing may ignore it.
  virtual void SetUiPass(const UiDrawList* /*list*/) {}
  // The last finished frame's pixels; false when the backend has none to give.
  virtual bool ReadPixels(Image& out) = 0;
  // Draw calls issued in the last finished frame.
  virtual int drawCalls() const = 0;
};

}  // namespace render
