/*
 * Turns GLSL text into a linked program and feeds its uniforms. build() sends both stages through
 * one compile helper, links them, and replaces the held program only on success, so a failed
 * rebuild leaves the earlier one usable. The set() overloads find uniforms through a name cache
 * tied to the current program id. They write to whichever program GL has in use, so use() must
 * come first.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/core/log.h"

namespace cs {

namespace {

GLuint compile(GLenum stage, std::string_view name, std::string_view defines,
               std::string_view body) {
  // GLSL wants the version directive ahead of other code, so the defines go after it and the body
  // must not bring its own.
  const std::string source =
      "#version 330 core\n" + std::string(defines) + "\n" + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::error(std::string("shader ") + std::string(name) +
               (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                      std::string_view defines) {
  const GLuint vs = compile(GL_VERTEX_SHADER, name, defines, vertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, name, defines, fragment);
  // Both stages are compiled before either is checked, so one call can log errors from both;
  // whichever succeeded still has to be deleted.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute slots are fixed so that one vertex layout serves every program.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_normal");
  glBindAttribLocation(program, 2, "a_uv");
  glBindAttribLocation(program, 3, "a_color");
  // Attribute bindings take effect only at link time, so they have to be set before this call.
  glLinkProgram(program);
  // GL keeps an attached shader alive until its program is deleted, so dropping these handles now
  // is enough.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::error(std::string("shader ") + std::string(name) + " (link): " + log);
    glDeleteProgram(program);
    return false;
  }
  if (m_id) glDeleteProgram(m_id);
  m_id = program;
  // Locations belong to one linked program; entries from the previous one could address the wrong
  // uniforms.
  m_locations.clear();
  return true;
}

void GlProgram::use() const {
  glUseProgram(m_id);
}

int GlProgram::location(const char* name) {
  auto it = m_locations.find(name);
  if (it != m_locations.end()) return it->second;
  // An unknown name gives -1, which is cached like the rest; glUniform calls silently ignore that
  // location.
  const int loc = glGetUniformLocation(m_id, name);
  m_locations.emplace(name, loc);
  return loc;
}

void GlProgram::set(const char* name, int v) {
  glUniform1i(location(name), v);
}
void GlProgram::set(const char* name, float v) {
  glUniform1f(location(name), v);
}
void GlProgram::set(const char* name, const Vec2& v) {
  glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const Vec3& v) {
  glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const Vec4& v) {
  glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const glm::mat3& v) {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::set(const char* name, const Mat4& v) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}

// The binding is stored in the program object, so it needs no use() but must be repeated after a
// successful rebuild.
void GlProgram::bindBlock(const char* name, unsigned binding) {
  const GLuint index = glGetUniformBlockIndex(m_id, name);
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(m_id, index, binding);
}

}  // namespace cs
