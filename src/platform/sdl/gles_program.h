#pragma once
// GlesProgram: one linked GLSL ES 3.00 shader program and the uniform locations it was asked
// for. A shader that fails to compile or link leaves the program empty, with the driver's
// message in the log; drawing with an empty program draws nothing rather than crashing.

#include <string>

namespace platform {

class GlesProgram {
 public:
  GlesProgram() = default;
  GlesProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
  ~GlesProgram();
  GlesProgram(const GlesProgram&) = delete;
  GlesProgram& operator=(const GlesProgram&) = delete;
  GlesProgram(GlesProgram&& other) noexcept;
  GlesProgram& operator=(GlesProgram&& other) noexcept;

  bool valid() const { return handle_ != 0; }
  unsigned handle() const { return handle_; }
  int Uniform(const char* name) const;

 private:
  unsigned handle_ = 0;
};

}  // namespace platform
