#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

struct Color;

// A linked vertex + fragment shader pair with cached uniform locations.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not build.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, float x, float y);
    void Set(const char* name, float x, float y, float z);
    void SetRgb(const char* name, const Color& c);
    void SetRgba(const char* name, const Color& c);
    void SetMatrix3(const char* name, const float* columnMajor);
    void SetMatrix4(const char* name, const float* columnMajor);
    // The location of a uniform (-1 when the program has none of that name), for callers that
    // set it often and keep it.
    GLint Uniform(const char* name) { return Location(name); }

private:
    GLint Location(const char* name);

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
