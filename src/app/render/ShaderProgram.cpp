/*
 * Turns a pair of GLSL sources into one linked program, owned from constructor to destructor. Each
 * source goes through ForThisGl and Compile, the two shader objects are linked and then dropped,
 * and only the program id is kept. A failure on the way deletes the GL objects made so far before
 * throwing, so an object that exists holds a program that linked.
 */
#include "app/render/ShaderProgram.h"

#include <string>

#include "app/render/GlApi.h"
#include "platform/BellhopError.h"

namespace bellhop::app {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in this length, so the buffer has room for it; 0 means there
    // is no log.
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        glGetShaderInfoLog(shader, length, nullptr, log.data());
    }
    return log;
}

// The shaders are written once, in GLSL 3.30. OpenGL ES 3.0 (the browser's
// WebGL 2) reads the same language as GLSL ES 3.00 once the version line
// says so and the precision is given.
std::string ForThisGl(const char* source) {
    std::string text(source);
#if defined(__EMSCRIPTEN__)
    constexpr std::string_view kDesktop = "#version 330 core";
    // Only a source that begins with exactly this line is rewritten; a newline or comment ahead of
    // it would leave the desktop version in place.
    if (text.starts_with(kDesktop)) {
        text.replace(0, kDesktop.size(),
                     "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                     "precision highp sampler2D;");
    }
#endif
    return text;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    const std::string text = ForThisGl(source);
    const char* sources[] = {text.c_str()};
    // The null length array makes GL read up to the terminator. It copies the text, so the local
    // string may go afterwards.
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is read before the delete.
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw platform::BellhopError(std::string(name) +
                                     (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                     " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource,
                             const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the vertex shader has to be
        // released here.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // The linked program no longer needs its shaders. Deleting one that is still attached would
    // only mark it, and it would stay until the program went.
    glDetachShader(_program, vertex);
    glDetachShader(_program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
        if (length > 0) {
            glGetProgramInfoLog(_program, length, nullptr, log.data());
        }
        glDeleteProgram(_program);
        _program = 0;
        throw platform::BellhopError(std::string(name) + " shader does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}

}  // namespace bellhop::app
