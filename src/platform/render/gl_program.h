#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"

namespace cs {

/// A linked GLSL 3.30 program with its uniform locations cached by name. Renderer internal;
/// needs a current GL context.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; `defines` is inserted after the version line ("#define X 1\n...").
  /// On failure the log names the stage and the driver's message and false is returned.
  bool build(std::string_view name, std::string_view vertex, std::string_view fragment,
             std::string_view defines = {});
  bool valid() const { return m_id != 0; }
  void use() const;
  unsigned id() const { return m_id; }

  int location(const char* name);
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const Vec2& v);
  void set(const char* name, const Vec3& v);
  void set(const char* name, const Vec4& v);
  void set(const char* name, const glm::mat3& v);
  void set(const char* name, const Mat4& v);
  /// Binds a named uniform block to a binding point (no-op when the program lacks it).
  void bindBlock(const char* name, unsigned binding);

 private:
  unsigned m_id = 0;
  std::unordered_map<std::string, int> m_locations;
};

}  // namespace cs
