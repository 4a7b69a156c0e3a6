// Script.h — the automation script language: one command a line, '#' starts a comment.
// Parsing checks every line up front, so a bad script is refused before anything runs, with
// the line number and what was wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptOp {
    Wait, Frames, Tap, Press, Release, TapAt, Drag, Shake, Back, Diagnostics, Pause, Resume, Screenshot, Dump,
    ExpectVisible, ExpectHidden, ExpectText, WaitFor, TapIf, Quit
};

struct ScriptCommand {
    ScriptOp op;
    int line = 0;
    std::string path;     // PATH, FILE or TEXT depending on the command
    std::string text;     // expect-text's TEXT
    float a = 0, b = 0, c = 0;   // numbers: seconds, frames, x/y, dx/dy/seconds
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string Describe() const;   // "line N: message"
};

// One step of a PATH: "Name" (index -1) or "Name[N]" with N from 0 to 999999.
bool ParsePathStep(std::string_view step, std::string& name, int& index);
// Why a PATH ("A/B[2]/C") is not one, or empty when it is.
std::string CheckScriptPath(std::string_view path);

// Parses `source`; on failure returns nullopt and fills `error`. Every line is checked before
// anything runs: paths, numbers (finite; waits up to a day, frames up to ten million) and no
// control characters.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& source, ScriptError& error);

}  // namespace engine
