// GlProgram: compiles a vertex and a fragment shader and links them into one program, with
// the driver's log in the error when either fails. Every renderer of the window builds its
// programs here, so a shader's failure reads the same wherever it comes from.
#pragma once

#include <string>

class GlProgram {
public:
    // The program's id, or 0 with `error` saying what failed; `what` names the shader in the
    // message ("a shader", "the animated mesh shader"). Needs a current GL context.
    static unsigned Link(const std::string& vertex, const std::string& fragment, const char* what,
                         std::string& error);
};
