/*
 * Turns two shader sources into a linked program, handing back an id or 0. Link compiles the
 * vertex stage, then the fragment stage, and stops at the first failure, deleting what it had made
 * so far. The caller owns the program it gets.
 */
#include "platform/gl/GlProgram.h"

#include <GLES3/gl3.h>

namespace {

unsigned Compile(unsigned kind, const std::string& source, const char* what, std::string& error) {
    unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    // The null length tells GL that the text ends at its zero byte.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 1023 characters.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(what) + " did not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned GlProgram::Link(const std::string& vertex, const std::string& fragment, const char* what,
                         std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, what, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, what, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion, so both go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string(what) + " program did not link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
