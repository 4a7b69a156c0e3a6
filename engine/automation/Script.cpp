#include "engine/automation/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

std::string ScriptError::Describe() const { return "line " + std::to_string(line) + ": " + message; }

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool Number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = float(v);
    return true;
}

struct CommandForm {
    const char* name;
    ScriptOp op;
    const char* usage;
};

const CommandForm kForms[] = {
    {"wait", ScriptOp::Wait, "wait SECONDS"},
    {"frames", ScriptOp::Frames, "frames N"},
    {"tap", ScriptOp::Tap, "tap PATH"},
    {"press", ScriptOp::Press, "press PATH"},
    {"release", ScriptOp::Release, "release"},
    {"tap-at", ScriptOp::TapAt, "tap-at X Y"},
    {"drag", ScriptOp::Drag, "drag PATH DX DY SECONDS"},
    {"shake", ScriptOp::Shake, "shake"},
    {"back", ScriptOp::Back, "back"},
    {"pause", ScriptOp::Pause, "pause"},
    {"resume", ScriptOp::Resume, "resume"},
    {"screenshot", ScriptOp::Screenshot, "screenshot FILE.png"},
    {"dump", ScriptOp::Dump, "dump FILE.json (or - for standard output)"},
    {"expect-visible", ScriptOp::ExpectVisible, "expect-visible PATH"},
    {"expect-hidden", ScriptOp::ExpectHidden, "expect-hidden PATH"},
    {"expect-text", ScriptOp::ExpectText, "expect-text PATH TEXT"},
    {"wait-for", ScriptOp::WaitFor, "wait-for PATH SECONDS"},
    {"tap-if", ScriptOp::TapIf, "tap-if PATH"},
    {"quit", ScriptOp::Quit, "quit"},
};
}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& source, ScriptError& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& m) {
        error = {lineNo, m};
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        const CommandForm* form = nullptr;
        for (const CommandForm& s : kForms)
            if (w[0] == s.name) form = &s;
        if (!form) return fail("unknown command '" + w[0] + "'");
        ScriptCommand c{form->op, lineNo, {}, {}, 0, 0, 0};
        auto arity = [&](size_t n) { return w.size() == n + 1; };
        auto usage = [&] { return std::string("expected '") + form->usage + "'"; };
        switch (form->op) {
            case ScriptOp::Release: case ScriptOp::Shake: case ScriptOp::Back: case ScriptOp::Pause:
            case ScriptOp::Resume: case ScriptOp::Quit:
                if (!arity(0)) return fail(usage());
                break;
            case ScriptOp::Wait:
                if (!arity(1) || !Number(w[1], c.a) || c.a < 0) return fail(usage() + " with SECONDS ≥ 0");
                break;
            case ScriptOp::Frames:
                if (!arity(1) || !Number(w[1], c.a) || c.a < 0 || std::floor(c.a) != c.a)
                    return fail(usage() + " with a whole N ≥ 0");
                break;
            case ScriptOp::Tap: case ScriptOp::Press: case ScriptOp::ExpectVisible: case ScriptOp::ExpectHidden:
            case ScriptOp::TapIf:
                if (!arity(1)) return fail(usage());
                c.path = w[1];
                break;
            case ScriptOp::Screenshot:
                if (!arity(1)) return fail(usage());
                if (w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png") return fail("screenshot needs a FILE ending in .png");
                c.path = w[1];
                break;
            case ScriptOp::Dump:
                if (!arity(1)) return fail(usage());
                c.path = w[1];
                break;
            case ScriptOp::TapAt:
                if (!arity(2) || !Number(w[1], c.a) || !Number(w[2], c.b)) return fail(usage() + " with numbers");
                if (c.a < 0 || c.a > 1080 || c.b < 0 || c.b > 1920)
                    return fail("tap-at X Y must lie on the 1080x1920 canvas");
                break;
            case ScriptOp::Drag:
                if (!arity(4) || !Number(w[2], c.a) || !Number(w[3], c.b) || !Number(w[4], c.c) || c.c < 0)
                    return fail(usage() + " with numbers and SECONDS ≥ 0");
                c.path = w[1];
                break;
            case ScriptOp::WaitFor:
                if (!arity(2) || !Number(w[2], c.a) || c.a < 0) return fail(usage() + " with SECONDS ≥ 0");
                c.path = w[1];
                break;
            case ScriptOp::ExpectText: {
                if (w.size() < 3) return fail(usage());
                c.path = w[1];
                // TEXT is the rest of the line after PATH, as written (inner blanks kept).
                size_t at = line.find(w[1]) + w[1].size();
                std::string rest = line.substr(at);
                size_t first = rest.find_first_not_of(" \t");
                size_t last = rest.find_last_not_of(" \t");
                c.text = rest.substr(first, last - first + 1);
                if (c.text.size() >= 2 && c.text.front() == '"' && c.text.back() == '"')
                    c.text = c.text.substr(1, c.text.size() - 2);
                break;
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace engine
