#pragma once
// A linked GLSL program made from a vertex and a fragment source; compile and link errors carry
// the driver's log. Needs a current OpenGL 3.3 core context.
#include <string>

namespace Engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with `error` filled, when the program cannot be built.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  unsigned Id() const { return id; }
  int Uniform(const char* name) const;

 private:
  unsigned id = 0;
};

}  // namespace Engine
