/*
 * Compiles two GLSL sources, links them and keeps the resulting program's name. Build replaces the
 * held program after a successful link and not before, so a failed rebuild leaves the earlier one
 * usable.
 */
#include "platform/render/gl/GlProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <fmt/format.h>

#include <vector>

namespace Engine {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so the log is a terminated string even when the driver reports a
  // length of 0.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = fmt::format("{} shader: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id) glDeleteProgram(id);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are merely marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = fmt::format("shader program: {}", log);
    glDeleteProgram(program);
    return false;
  }
  if (id) glDeleteProgram(id);
  id = program;
  return true;
}

// Gives -1 for a name the linked program does not use, which the glUniform calls silently ignore.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id, name); }

}  // namespace Engine
