/*
 * Records the vertex layout once in a vertex array, then refills the same two buffers on each
 * Upload. The constructor allocates no buffer storage: capacity starts at 0, so the first Upload
 * of at least one quad does. A caller draws straight after Upload, or later through Bind, with
 * IndexOffset to start at a quad other than the first.
 */
#include "platform/sdl/gles_quad_buffer.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace platform {

GlesQuadBuffer::GlesQuadBuffer(std::size_t vertexBytes, std::initializer_list<Attribute> attributes)
    : vertexBytes_(vertexBytes) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  // glVertexAttribPointer records whichever buffer is bound here, so this has to come before the
  // loop.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexBytes_),
                          reinterpret_cast<const void*>(a.offset));
  }
  // The index buffer binding belongs to the vertex array, so it is made while that is bound and
  // comes back with every later bind.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
}

GlesQuadBuffer::~GlesQuadBuffer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
}

void GlesQuadBuffer::Upload(const void* vertices, std::size_t quads) {
  // This also brings back the index buffer that the growth branch fills; GL_ARRAY_BUFFER is not
  // part of the vertex array and needs its own bind.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (quads > quadCapacity_) {
    // Twice what is needed, so a scene that grows a little each frame does not reallocate
    // each frame.
    quadCapacity_ = quads * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_ * 4 * vertexBytes_), nullptr, GL_STREAM_DRAW);
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
      // Quad 1 gets 4, 5, 6 and 4, 6, 7: two triangles sharing the diagonal from corner 0 to
      // corner 2.
      for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  if (quads > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads * 4 * vertexBytes_), vertices);
}

void GlesQuadBuffer::Bind() const { glBindVertexArray(vertexArray_); }

const void* GlesQuadBuffer::IndexOffset(std::size_t quad) {
  // Six indices of four bytes make 24 bytes a quad, so quad 3 starts at byte 72.
  return reinterpret_cast<const void*>(quad * 6 * sizeof(std::uint32_t));
}

}  // namespace platform
