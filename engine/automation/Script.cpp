/*
 * Turns the text of a script into a list of commands and runs none of them. Each line loses its
 * comment, is split into words and matched against a table of forms, and then one switch checks
 * its numbers, path or text. The first fault ends the parse with its line number and a message,
 * and no commands are returned. Paths are checked with the same function that splits a step into
 * name and index, so the check and the splitting cannot disagree.
 */
#include "engine/automation/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/CheckedNumber.h"

namespace engine {

std::string ScriptError::Describe() const { return "line " + std::to_string(line) + ": " + message; }

// Splits "Row[12]" into "Row" and 12; a bare "Row" gives index -1. On false the outputs may be
// untouched or partly set, so they must not be used.
bool ParsePathStep(std::string_view step, std::string& name, int& index) {
    const size_t open = step.find('[');
    if (open == std::string_view::npos) {
        name = std::string(step);
        index = -1;
        return !step.empty() && step.find(']') == std::string_view::npos;
    }
    // The '[' found above proves the step is not empty, and a closing ']' must come after it, so
    // the length computed below cannot wrap under 0.
    if (open == 0 || step.back() != ']') return false;
    std::string_view digits = step.substr(open + 1, step.size() - open - 2);
    // Six digits fit an int, so from_chars cannot overflow. "a[1][2]" is refused here as well,
    // because its digits would be "1][2".
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    name = std::string(step.substr(0, open));
    return name.find(']') == std::string::npos;
}

// Returns an empty string for a good path and the message otherwise. Empty steps are refused, so
// "/a", "a//b" and "a/" all fail.
std::string CheckScriptPath(std::string_view path) {
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        std::string name;
        int index = 0;
        if (!ParsePathStep(step, name, index))
            return "'" + std::string(step) + "' in path " + std::string(path) + " is not a name or name[index] (index 0 to 999999)";
        if (slash == std::string_view::npos) return {};
        start = slash + 1;
    }
}

namespace {
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A finite number within [lo, hi].
bool Number(const std::string& s, float& out, double lo, double hi) {
    auto d = ParseReal(s);
    // The range is tested on the double, before it is narrowed, and out keeps its old value on
    // failure.
    if (!d || *d < lo || *d > hi) return false;
    out = float(*d);
    return true;
}

// Waits of any kind last at most a day; a run at most ten million frames.
constexpr double kMaxSeconds = 86400, kMaxFrames = 1e7, kMaxOffset = 100000;

struct CommandForm {
    const char* name;
    ScriptOp op;
    const char* usage;
};

// Ties each command word to its op and to the usage text quoted in errors. A new entry also needs
// a case in the switch of ParseScript, which has no default: without one, its arguments would be
// accepted unchecked and dropped.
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
    {"diagnostics", ScriptOp::Diagnostics, "diagnostics"},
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
    // Gives nullopt for the caller to return, so "return fail(...)" records the current line and
    // drops the commands gathered so far.
    auto fail = [&](const std::string& m) {
        error = {lineNo, m};
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before any line is skipped, so blank and comment lines keep the numbers in step
        // with the source.
        ++lineNo;
        // A file with CR LF line ends leaves a '\r' here, which the next check would refuse.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Unsigned, because where char is signed the bytes of UTF-8 text would be negative and
        // count as control characters. This looks at the raw line, so comments are held to it too.
        // It leaves only spaces and tabs as separators, which the ExpectText case relies on when
        // it finds PATH again.
        for (unsigned char ch : raw)
            if (ch < 0x20 && ch != '\t') return fail("the line holds a control character (such as NUL), which no command takes");
        // The first '#' cuts the line wherever it stands, even between quotes, so TEXT cannot
        // contain one.
        size_t hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        const CommandForm* form = nullptr;
        for (const CommandForm& s : kForms)
            if (w[0] == s.name) form = &s;
        if (!form) return fail("unknown command '" + w[0] + "'");
        ScriptCommand c{form->op, lineNo, {}, {}, 0, 0, 0};
        // Counts the words after the command. The cases that use it test it first, so w[1] and
        // beyond are read only when they exist.
        auto arity = [&](size_t n) { return w.size() == n + 1; };
        auto usage = [&] { return std::string("expected '") + form->usage + "'"; };
        auto path = [&](const std::string& p) {
            c.path = p;
            return CheckScriptPath(p);
        };
        switch (form->op) {
            case ScriptOp::Release: case ScriptOp::Shake: case ScriptOp::Back: case ScriptOp::Diagnostics: case ScriptOp::Pause:
            case ScriptOp::Resume: case ScriptOp::Quit:
                if (!arity(0)) return fail(usage());
                break;
            case ScriptOp::Wait:
                if (!arity(1) || !Number(w[1], c.a, 0, kMaxSeconds))
                    return fail(usage() + " with SECONDS from 0 to 86400 (a day)");
                break;
            case ScriptOp::Frames:
                // Whole numbers up to 1e7 lie below 2^24 and are exact in a float, so no allowed N
                // is changed by the narrowing. 2.5 floors to 2 and is refused.
                if (!arity(1) || !Number(w[1], c.a, 0, kMaxFrames) || std::floor(c.a) != c.a)
                    return fail(usage() + " with a whole N from 0 to 10000000");
                break;
            case ScriptOp::Tap: case ScriptOp::Press: case ScriptOp::ExpectVisible: case ScriptOp::ExpectHidden:
            case ScriptOp::TapIf:
                if (!arity(1)) return fail(usage());
                if (auto bad = path(w[1]); !bad.empty()) return fail(bad);
                break;
            case ScriptOp::Screenshot:
                if (!arity(1)) return fail(usage());
                // Five characters leave at least one before the suffix: "a.png" passes and ".png"
                // does not. Testing the size first also keeps the subtraction from wrapping.
                if (w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png") return fail("screenshot needs a FILE ending in .png");
                c.path = w[1];
                break;
            case ScriptOp::Dump:
                if (!arity(1)) return fail(usage());
                c.path = w[1];
                break;
            case ScriptOp::TapAt:
                // The wide limit only sorts out unusable numbers; the canvas has its own message
                // below. "tap-at 2000 5" passes here and is refused there, while 1080 and 1920
                // themselves are allowed.
                if (!arity(2) || !Number(w[1], c.a, -kMaxOffset, kMaxOffset) || !Number(w[2], c.b, -kMaxOffset, kMaxOffset))
                    return fail(usage() + " with numbers");
                if (c.a < 0 || c.a > 1080 || c.b < 0 || c.b > 1920)
                    return fail("tap-at X Y must lie on the 1080x1920 canvas");
                break;
            case ScriptOp::Drag:
                if (!arity(4) || !Number(w[2], c.a, -kMaxOffset, kMaxOffset) || !Number(w[3], c.b, -kMaxOffset, kMaxOffset) ||
                    !Number(w[4], c.c, 0, kMaxSeconds))
                    return fail(usage() + " with DX and DY from -100000 to 100000 and SECONDS from 0 to 86400");
                // Comes after the numbers, so a line with both faults reports the numbers.
                if (auto bad = path(w[1]); !bad.empty()) return fail(bad);
                break;
            case ScriptOp::WaitFor:
                if (!arity(2) || !Number(w[2], c.a, 0, kMaxSeconds))
                    return fail(usage() + " with SECONDS from 0 to 86400 (a day)");
                if (auto bad = path(w[1]); !bad.empty()) return fail(bad);
                break;
            case ScriptOp::ExpectText: {
                // Three words mean that something other than blanks follows PATH, so the searches
                // below find a character and the lengths made from them are valid.
                if (w.size() < 3) return fail(usage());
                if (auto bad = path(w[1]); !bad.empty()) return fail(bad);
                // TEXT is the rest of the line after PATH, as written (inner blanks kept). PATH
                // is the second word: looked for after the command word, never inside it.
                const size_t command = line.find_first_not_of(" \t");
                const size_t pathAt = line.find_first_not_of(" \t", command + w[0].size());
                std::string rest = line.substr(pathAt + w[1].size());
                size_t first = rest.find_first_not_of(" \t");
                size_t last = rest.find_last_not_of(" \t");
                c.text = rest.substr(first, last - first + 1);
                // One outer pair of quotes comes off, which lets TEXT begin or end with blanks. A
                // bare pair gives an empty text, and a single quote stays as it is.
                if (c.text.size() >= 2 && c.text.front() == '"' && c.text.back() == '"')
                    c.text = c.text.substr(1, c.text.size() - 2);
                break;
            }
        }
        out.push_back(std::move(c));
    }
    // A script without commands gives an empty list, which callers can tell from the nullopt of a
    // failed parse.
    return out;
}

}  // namespace engine
