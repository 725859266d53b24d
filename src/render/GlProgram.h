#pragma once
#include "render/Gl.h"

#include <string>
#include <unordered_map>

namespace render {

// One linked GLSL program. Sources are written once without a version line; the line for desktop
// GL 3.3 core or GLSL ES 3.0 is put in front here, so the same shaders serve phones later.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's log in `error`. `defines` ("#define NAME VALUE" lines) go after the
  // version line of both stages.
  bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody, bool es, std::string* error,
             const std::string& defines = "");
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }
  // Frees the program while its context is still current.
  void Release();

  // The version preamble for a shader stage (exposed for the compile test).
  static std::string Preamble(bool es, bool fragment);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace render
