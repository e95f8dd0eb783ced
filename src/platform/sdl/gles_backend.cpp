/*
 * Turns each draw list into OpenGL ES calls between BeginFrame and EndFrame. Draw first copies the
 * list's opaque, shadow and see-through instances into one shared buffer, and the passes then find
 * their share through the base offsets the upload left, so the upload has to come first. Each pass
 * sets the cull, blend and depth-write state it needs on entry; those that stop depth writes turn
 * them back on, because glClear obeys the depth mask. The interface list is held as a pointer and
 * drawn only in EndFrame, so it must live until then.
 */
#include "platform/sdl/gles_backend.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <string>

#include "engine/log.h"
#include "platform/sdl/gles_shaders.h"
#include "render/glyph_atlas.h"
#include "render/primitive_meshes.h"
#include "render/sprite_table.h"

namespace platform {

namespace {

// With a buffer bound to GL_ARRAY_BUFFER, GL takes the pointer argument of an attribute as a byte
// offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The labels-and-particles pass keeps its glyphs on unit 0; their inline icons read unit 1.
constexpr int kWorldQuadSpriteUnit = 1;

// The blob shadow: a unit quad lying on XZ, facing up.
render::Mesh ShadowQuad() {
  render::Mesh mesh;
  const engine::Vector3 up(0, 1, 0);
  for (auto [x, z] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
    // The shadow shader doubles x and z for its fade radius, so a half size of 0.5 puts the rim of
    // the disc, at 1, on the middle of each side; the corners, at about 1.41, are fully faded.
    mesh.vertices.push_back({{x, 0, z}, up, {x + 0.5f, z + 0.5f}});
  }
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

// Instanced draws in ES 3.0 cannot start at a later instance, so the attribute pointers are moved
// instead: starting at instance 13 adds 13 strides to each offset. The target vertex array and the
// instance buffer must both be bound before the call.
void BindInstanceAttributes(std::size_t firstInstance) {
  const std::size_t stride = sizeof(render::Instance);
  const std::size_t base = firstInstance * stride;
  for (int column = 0; column < 4; ++column) {
    glVertexAttribPointer(shaders::kInstanceWorld + column, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(render::Instance, world) + sizeof(engine::Vector4) * column));
  }
  glVertexAttribPointer(shaders::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(render::Instance, color)));
}

// glGetString can return null, which a std::string must not be built from.
std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "an unknown driver";
}

void SetColor3(int location, const engine::Color& c, float scale = 1) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

// The initialiser list already makes GL objects, so the context must be current before
// construction. A shader that fails to build does not stop it; ready() then stays false and Draw
// returns early. Depth function, winding and blend function are set once here, and the passes only
// switch the features on and off.
GlesBackend::GlesBackend()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment, "mesh"),
      shadowProgram_(shaders::kShadowVertex, shaders::kShadowFragment, "shadow"),
      uiProgram_(shaders::kUiVertex, shaders::kUiFragment, "ui"),
      uiQuads_(sizeof(render::UiVertex), {{shaders::kUiPosition, 2, offsetof(render::UiVertex, position)},
                                          {shaders::kUiTexCoord, 2, offsetof(render::UiVertex, uv)},
                                          {shaders::kUiColor, 4, offsetof(render::UiVertex, color)},
                                          {shaders::kUiShape, 1, offsetof(render::UiVertex, shape)}}) {
  // Must exist before UploadMeshes, which records this buffer in every vertex array as the source
  // of the instance attributes.
  glGenBuffers(1, &instanceBuffer_);
  UploadMeshes();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The camera mirrors z, so the faces that look at it wind clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Straight alpha: the shaders put out colour that is not multiplied by its alpha.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  engine::Log::Info("Drawing with {0} on {1}.", GlString(GL_VERSION), GlString(GL_RENDERER));
}

// Needs the context still current. The programs and quad buffers are members and free themselves
// after this body.
GlesBackend::~GlesBackend() {
  auto release = [](GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  };
  for (GpuMesh& mesh : meshes_) release(mesh);
  release(shadowQuad_);
  glDeleteBuffers(1, &instanceBuffer_);
}

void GlesBackend::UploadMeshes() {
  // The vertex array is bound first because it records the attribute setup and the index buffer
  // binding that follow.
  auto upload = [this](const render::Mesh& mesh, GpuMesh& gpu) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(render::Vertex), mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(render::Vertex),
                          Offset(offsetof(render::Vertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(render::Vertex),
                          Offset(offsetof(render::Vertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(std::uint16_t), mesh.indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    // The array buffer binding is not part of the vertex array; each attribute pointer captures
    // the buffer bound at that moment. Switching here leaves position and normal on the mesh's own
    // buffer and puts the instance attributes on the shared one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int location = shaders::kInstanceWorld; location <= shaders::kInstanceColor; ++location) {
      glEnableVertexAttribArray(location);
      // A divisor of 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(location, 1);
    }
    BindInstanceAttributes(0);
    glBindVertexArray(0);
  };
  for (int type = 0; type < engine::kPrimitiveTypeCount; ++type) {
    // The slot in meshes_ equals the enum value, which is how the draw passes look a mesh up.
    upload(render::PrimitiveMesh(static_cast<engine::PrimitiveType>(type)), meshes_[type]);
  }
  upload(ShadowQuad(), shadowQuad_);
}

// Nothing is cleared yet: the first Draw does it with its own colour, or DrawUi with black when no
// list was drawn. The size is kept for the scissor flip and for ReadPixels.
void GlesBackend::BeginFrame(int width, int height) {
  width_ = width;
  height_ = height;
  cleared_ = false;
  frameDrawCalls_ = 0;
  glViewport(0, 0, width, height);
}

void GlesBackend::Draw(const render::DrawList& list) {
  if (!ready()) return;
  if (!cleared_) {
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cleared_ = true;
  } else {
    // A later camera draws over what is there, in front of it.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  UploadInstances(list);
  spritePass_.Upload(list);
  DrawOpaque(list);
  DrawShadows(list);
  DrawTransparent(list);
  if (!list.quadVertices.empty()) {
    const render::SpriteAtlas& sprites = render::Sprites();
    spritePass_.BindAtlas(sprites, kWorldQuadSpriteUnit);
    frameDrawCalls_ += worldQuads_.Draw(list, kWorldQuadSpriteUnit,
                                        {static_cast<float>(sprites.width()), static_cast<float>(sprites.height())});
  }
  glBindVertexArray(0);
}

// The call count is published only here, so drawCalls() reports a finished frame. The interface
// list stays set and is drawn again next frame unless SetUiPass replaces it.
void GlesBackend::EndFrame() {
  if (uiPass_ && ready() && uiPass_->quadCount() > 0) DrawUi(*uiPass_);
  lastDrawCalls_ = frameDrawCalls_;
}

// Lays the instances out as opaque, shadows, see-through. With 10, 3 and 5 of them, shadowBase_ is
// 10, transparentBase_ is 13 and the total is 18; a buffer with room for 12 would grow to 36.
void GlesBackend::UploadInstances(const render::DrawList& list) {
  shadowInstances_.clear();
  // The colour stays at its default because the shadow shader does not read it.
  for (const engine::Matrix4x4& disc : list.shadows) shadowInstances_.push_back({disc, {}});
  transparentInstances_.clear();
  for (const render::TransparentItem& item : list.transparent) {
    // Sprites keep their place here too, so that an item's index finds its instance.
    transparentInstances_.push_back({item.world, item.color});
  }
  shadowBase_ = list.instances.size();
  transparentBase_ = shadowBase_ + shadowInstances_.size();
  const std::size_t total = transparentBase_ + transparentInstances_.size();
  const std::size_t stride = sizeof(render::Instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (total > instanceCapacity_) {
    instanceCapacity_ = total * 2;
    // Allocating anew drops the old contents, but all three ranges are written below. The buffer
    // name stays the same, so the vertex arrays remain valid.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_ * stride, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, list.instances.size() * stride, list.instances.data());
  glBufferSubData(GL_ARRAY_BUFFER, shadowBase_ * stride, shadowInstances_.size() * stride, shadowInstances_.data());
  glBufferSubData(GL_ARRAY_BUFFER, transparentBase_ * stride, transparentInstances_.size() * stride,
                  transparentInstances_.data());
}

void GlesBackend::UseMeshProgram(const render::DrawList& list) {
  glUseProgram(meshProgram_.handle());
  const engine::Matrix4x4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  // The shader uses the direction as it comes, so it has to be of unit length here.
  const engine::Vector3 direction = glm::normalize(list.light.direction);
  glUniform3f(meshProgram_.Uniform("uLightDirection"), direction.x, direction.y, direction.z);
  SetColor3(meshProgram_.Uniform("uLightColor"), list.light.color, list.light.intensity);
  SetColor3(meshProgram_.Uniform("uAmbient"), list.light.ambient);
}

// Writes to the program in use, so UseMeshProgram has to come first. The values persist from draw
// to draw, hence a call for each batch; without a material the mesh is lit and in full colour.
void GlesBackend::SetShading(const engine::Material* material) {
  const bool unlit = material && material->unlit;
  glUniform1f(meshProgram_.Uniform("uUnlit"), unlit ? 1.0f : 0.0f);
  glUniform1f(meshProgram_.Uniform("uGrayscale"), material ? material->GetFloat("_Grayscale") : 0.0f);
}

void GlesBackend::DrawInstances(const GpuMesh& mesh, std::size_t firstInstance, std::size_t count) {
  if (count == 0) return;
  glBindVertexArray(mesh.vertexArray);
  // Uploads and other passes may have bound another array buffer, and the attribute pointers would
  // capture that one.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  BindInstanceAttributes(firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
  ++frameDrawCalls_;
}

// Runs first and writes depth, so that shadows and see-through items are hidden behind solid
// meshes. The opaque instances open the buffer, so firstInstance needs no base.
void GlesBackend::DrawOpaque(const render::DrawList& list) {
  if (list.opaque.empty()) return;
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  UseMeshProgram(list);
  for (const render::MeshBatch& batch : list.opaque) {
    SetShading(batch.material);
    DrawInstances(meshes_[static_cast<int>(batch.mesh)], batch.firstInstance, batch.instanceCount);
  }
}

void GlesBackend::DrawShadows(const render::DrawList& list) {
  if (list.shadows.empty()) return;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Discs are still tested against the scene's depth but leave none behind, so overlapping shadows
  // do not cut each other off.
  glDepthMask(GL_FALSE);
  glUseProgram(shadowProgram_.handle());
  const engine::Matrix4x4 viewProjection = list.projection * list.view;
  glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  DrawInstances(shadowQuad_, shadowBase_, shadowInstances_.size());
  glDepthMask(GL_TRUE);
}

// Splits the list into runs [start, end) of neighbours that draw together. It never reorders them,
// since blending depends on the order: two alike meshes, a sprite and another such mesh make three
// draws.
void GlesBackend::DrawTransparent(const render::DrawList& list) {
  const std::vector<render::TransparentItem>& items = list.transparent;
  if (items.empty()) return;
  // Flat quads and sprites are seen from either side.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  bool meshProgramInUse = false;
  std::size_t start = 0;
  while (start < items.size()) {
    std::size_t end = start + 1;
    while (end < items.size() && items[end].DrawsWith(items[end - 1])) ++end;
    const render::TransparentItem& first = items[start];
    if (first.kind == render::TransparentItem::Kind::Sprite) {
      spritePass_.Draw(list, start, end);
      ++frameDrawCalls_;
      // The next mesh run must set its program and uniforms again after a sprite run; mesh runs in
      // a row skip that.
      meshProgramInUse = false;
    } else {
      if (!meshProgramInUse) UseMeshProgram(list);
      meshProgramInUse = true;
      SetShading(first.material);
      DrawInstances(meshes_[static_cast<int>(first.mesh)], transparentBase_ + start, end - start);
    }
    start = end;
  }
  glDepthMask(GL_TRUE);
}

void GlesBackend::DrawUi(const render::UiDrawList& list) {
  // Without a scene this frame, the interface would otherwise blend over old contents.
  if (!cleared_) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cleared_ = true;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(uiProgram_.handle());
  glUniform2f(uiProgram_.Uniform("uScreenSize"), static_cast<float>(width_), static_cast<float>(height_));
  if (list.atlas) {
    uiGlyphs_.Bind(*list.atlas);
    glUniform1i(uiProgram_.Uniform("uAtlas"), 0);
    glUniform2f(uiProgram_.Uniform("uAtlasSize"), static_cast<float>(list.atlas->width()),
                static_cast<float>(list.atlas->height()));
  }
  if (list.sprites) {
    spritePass_.BindAtlas(*list.sprites, 1);
    // Makes unit 0 active again, whichever unit the sprite atlas bind left active.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(uiProgram_.Uniform("uSprites"), 1);
    glUniform2f(uiProgram_.Uniform("uSpriteSize"), static_cast<float>(list.sprites->width()),
                static_cast<float>(list.sprites->height()));
  }
  uiQuads_.Upload(list.vertices.data(), list.quadCount());
  for (const render::UiBatch& batch : list.batches) {
    if (batch.quadCount == 0) continue;
    if (batch.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // GL measures the scissor box from the bottom, the batch from the top: on a 1000 pixel high
      // screen, y 100 and height 200 give 700.
      glScissor(batch.scissor.x, height_ - batch.scissor.y - batch.scissor.height, batch.scissor.width,
                batch.scissor.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Six indices make a quad, so a batch of 3 quads draws 18.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   GlesQuadBuffer::IndexOffset(batch.firstQuad));
    ++frameDrawCalls_;
  }
  // A scissor left on would also clip the next frame's clear.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Returns false before the first BeginFrame has given a size. When the read fails, out already has
// the new size but not the pixels, so use it only on true.
bool GlesBackend::ReadPixels(render::Image& out) {
  if (width_ <= 0 || height_ <= 0) return false;
  out.width = width_;
  out.height = height_;
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) {
    engine::Log::Error("Could not read the frame's pixels back.");
    return false;
  }
  out.rgba.resize(bottomUp.size());
  for (int y = 0; y < height_; ++y) {
    // GL returns the bottom row first, so output row 0 takes the last row read.
    std::memcpy(&out.rgba[row * y], &bottomUp[row * (height_ - 1 - y)], row);
  }
  // The screen is opaque whatever alpha blending left in the buffer.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace platform
