/*
 * Compiles two shader stages and links them into a program whose handle is kept only if every step
 * succeeds. On failure the driver's message is logged and the handle stays 0, which valid()
 * reports. The object owns the handle and can be moved but not copied.
 */
#include "platform/sdl/gles_program.h"

#include <GLES3/gl3.h>

#include <utility>
#include <vector>

#include "engine/log.h"

namespace platform {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte is kept, so an empty log still reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  engine::Log::Error("The '{0}' shader does not compile: {1}", name, InfoLog(shader, false));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlesProgram::GlesProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
  // Compiled even if the vertex stage failed, so one run logs the errors of both.
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (vertex && fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
      handle_ = program;
    } else {
      engine::Log::Error("The '{0}' shader does not link: {1}", name, InfoLog(program, true));
      glDeleteProgram(program);
    }
  }
  // A linked program no longer needs its shader objects; GL frees them once the program lets go.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
}

GlesProgram::~GlesProgram() {
  if (handle_) glDeleteProgram(handle_);
}

// The source is left with 0, so its destructor does not delete the program taken over.
GlesProgram::GlesProgram(GlesProgram&& other) noexcept : handle_(std::exchange(other.handle_, 0)) {}

GlesProgram& GlesProgram::operator=(GlesProgram&& other) noexcept {
  if (this != &other) {
    if (handle_) glDeleteProgram(handle_);
    handle_ = std::exchange(other.handle_, 0);
  }
  return *this;
}

// GL ignores writes to location -1, so callers need no check.
int GlesProgram::Uniform(const char* name) const { return handle_ ? glGetUniformLocation(handle_, name) : -1; }

}  // namespace platform
