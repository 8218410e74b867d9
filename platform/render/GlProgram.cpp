/*
 * Turns a pair of GLSL sources into one linked program: both stages are compiled, attached and
 * linked during construction, and a failed step throws with GL's log, so an object built this way
 * holds a program that linked. Uniform locations are then looked up on demand and cached per
 * program.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace horda {

namespace {

GlShaderId compile(const std::string& name, GLenum stage, const char* source) {
    GlShaderId shader(glCreateShader(stage));
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint ok = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char keeps log.data() a terminated string even when GL reports a log
        // length of 0.
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(shader.get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        throw std::runtime_error("shader " + name +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertex_source, const char* fragment_source) : name_(name) {
    const GlShaderId vs = compile(name_, GL_VERTEX_SHADER, vertex_source);
    const GlShaderId fs = compile(name_, GL_FRAGMENT_SHADER, fragment_source);
    program_ = GlProgramId(glCreateProgram());
    glAttachShader(program_.get(), vs.get());
    glAttachShader(program_.get(), fs.get());
    glLinkProgram(program_.get());
    GLint ok = 0;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_.get(), GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(program_.get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        throw std::runtime_error("shader " + name_ + " does not link: " + log.data());
    }
}

// Asks GL on the first call for a name and answers from the map afterwards. A name the program
// lacks gives -1, which is cached too and which glUniform calls silently ignore.
GLint GlProgram::uniform(const char* name) const {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(program_.get(), name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace horda
