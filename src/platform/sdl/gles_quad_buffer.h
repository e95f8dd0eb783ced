#pragma once
// GlesQuadBuffer: the vertex array, vertex buffer and index buffer of a pass that draws quads
// of four corners each (the interface, the world sprites, the labels and particles). Every
// quad is two triangles over its corners, so the indices depend on the count alone: they are
// made once per growth, and the vertices go up each frame into a buffer that only grows. It
// knows nothing of what the vertices hold beyond the attributes it is given.

#include <cstddef>
#include <initializer_list>

namespace platform {

class GlesQuadBuffer {
 public:
  struct Attribute {
    int location;
    int floats;          // components, all floats
    std::size_t offset;  // in the vertex, in bytes
  };

  GlesQuadBuffer(std::size_t vertexBytes, std::initializer_list<Attribute> attributes);
  ~GlesQuadBuffer();
  GlesQuadBuffer(const GlesQuadBuffer&) = delete;
  GlesQuadBuffer& operator=(const GlesQuadBuffer&) = delete;

  // Sends `quads` quads (four vertices each) and leaves the vertex array bound for drawing.
  void Upload(const void* vertices, std::size_t quads);
  void Bind() const;
  // The byte offset in the index buffer of the first index of quad `quad`.
  static const void* IndexOffset(std::size_t quad);

 private:
  std::size_t vertexBytes_;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  std::size_t quadCapacity_ = 0;
};

}  // namespace platform
