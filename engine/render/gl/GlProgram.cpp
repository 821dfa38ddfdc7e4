/*
 * Builds a shader program from two source strings and sets its uniforms by name. The constructor
 * compiles both stages, links them, and on failure frees what it made and throws with the driver's
 * log. The setters find the uniform through Location, which asks GL once per name, and write to
 * the program in use, so Use must come before them.
 */
#include "engine/render/gl/GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero; at least one zeroed byte keeps the result a
    // valid empty string when there is no log.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("the " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) : name_(name) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // Compile has already freed the fragment shader it failed on; the vertex shader would
        // otherwise leak.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion and goes with the program, so both can be
    // dropped here whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program_, true);
        // A constructor that throws gets no destructor call, so the program is freed here.
        glDeleteProgram(program_);
        throw std::runtime_error("the " + name + " shaders do not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    // A name that is not an active uniform gives -1, which is cached as well; glUniform calls
    // ignore that location.
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, float x, float y) { glUniform2f(Location(name), x, y); }
void GlProgram::Set(const char* name, float x, float y, float z) { glUniform3f(Location(name), x, y, z); }
void GlProgram::SetRgb(const char* name, const Color& c) { glUniform3f(Location(name), c.r, c.g, c.b); }
void GlProgram::SetRgba(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
void GlProgram::SetMatrix3(const char* name, const float* m) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, m); }
void GlProgram::SetMatrix4(const char* name, const float* m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m); }

}  // namespace engine
