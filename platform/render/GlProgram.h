#pragma once
#include <string>
#include <unordered_map>

#include "platform/render/GlHandle.h"

namespace horda {

// A linked shader program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    // Throws std::runtime_error with the compiler's log when a stage fails.
    GlProgram(const char* name, const char* vertex_source, const char* fragment_source);

    GLuint id() const { return program_.get(); }
    void use() const { glUseProgram(program_.get()); }
    GLint uniform(const char* name) const;

private:
    GlProgramId program_;
    std::string name_;
    mutable std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace horda
