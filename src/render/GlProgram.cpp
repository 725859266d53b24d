/*
 * Turns a pair of shader bodies into a linked GL program and remembers its uniform locations.
 * Build puts the preamble and the defines ahead of each body, compiles both stages, links them,
 * and takes over the new program only once linking has succeeded. Uniform answers from a cache
 * tied to the current program, which Build and Release empty. Building, looking up a new name and
 * freeing a program need a current context.
 */
#include "render/GlProgram.h"

#include <vector>

namespace render {
namespace {
GLuint Compile(GLenum stage, const std::string& source, std::string* log) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so an empty log still reads as a valid empty string.
    std::vector<char> buf(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, buf.data());
    *log = buf.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
  if (id_) glDeleteProgram(id_);
  // A zero id makes a second Release, such as the destructor's, skip GL.
  id_ = 0;
  uniforms_.clear();
}

std::string GlProgram::Preamble(bool es, bool fragment) {
  if (!es) return "#version 330 core\n";
  // GLSL ES fragment shaders have no default float precision, so one must be declared.
  return fragment ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n" : "#version 300 es\n";
}

bool GlProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody, bool es,
                      std::string* error, const std::string& defines) {
  std::string log;
  // The defines follow the preamble because GLSL requires `#version` to come first.
  GLuint vs = Compile(GL_VERTEX_SHADER, Preamble(es, false) + defines + vertexBody, &log);
  if (!vs) {
    *error = name + " vertex shader: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Preamble(es, true) + defines + fragmentBody, &log);
  if (!fs) {
    glDeleteShader(vs);
    *error = name + " fragment shader: " + log;
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(p, len, nullptr, buf.data());
    *error = name + " link: " + buf.data();
    glDeleteProgram(p);
    return false;
  }
  // Replaced only now, so a failed Build leaves the previous program usable.
  if (id_) glDeleteProgram(id_);
  id_ = p;
  uniforms_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A missing uniform's -1 is cached too, so GL is asked once per name.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace render
