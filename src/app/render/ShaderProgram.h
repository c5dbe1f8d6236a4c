#pragma once

#include <string_view>

namespace bellhop::app {

// A linked GLSL program. Needs a current GL context for its whole life.
class ShaderProgram {
public:
    // Compiles and links; throws BellhopError with the compiler's log, naming
    // the program, when either step fails.
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use() const;
    // Location of a uniform, looked up once at set-up; -1 when the program
    // has no such uniform.
    int Uniform(const char* name) const;
    unsigned int Id() const { return _program; }

private:
    unsigned int _program = 0;
};

}  // namespace bellhop::app
