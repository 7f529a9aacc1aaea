#pragma once
#include <epoxy/gl.h>

#include <map>
#include <string>

// One linked GLSL program and its uniforms by name. Only inside render/.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the program does not have (GL ignores setting it).
    GLint Uniform(const char* name);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};
