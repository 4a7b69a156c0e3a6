// Log.h — the engine's log: debug / info / warning / error lines with "{0}"-style placeholders.
// Output goes to stderr unless switched off; debug lines only when verbose. A test can capture
// every line with LogCapture.
// Every line is escaped on its way out, so text from files or servers cannot forge lines or
// send terminal escapes.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug: what the app does, for a developer (off unless verbose). Info: milestones a user may
// want to see. Warning and Error: faults, recovered from and not.
enum class LogLevel { Debug, Info, Warning, Error };

namespace detail {
template <class T>
std::string ToText(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else {
        std::ostringstream s;
        s << v;
        return s.str();
    }
}
std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

// Control characters (C0, DEL, C1) as \n, \t, \x1b or \u0085 and bytes that are not UTF-8
// as \xNN; everything else, other scripts included, unchanged.
std::string EscapeForLog(std::string_view text);

// Replaces "{N}" by the N-th argument; "{{" and "}}" give literal braces.
template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return detail::FormatArgs(pattern, {});
    } else {
        return detail::FormatArgs(pattern, {detail::ToText(args)...});
    }
}

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // Formats only when someone listens: a steady frame that logs a debug line costs nothing.
    template <class... A> static void Debug(std::string_view p, const A&... a) {
        if (DebugWanted()) Write(LogLevel::Debug, Format(p, a...));
    }
    template <class... A> static void Info(std::string_view p, const A&... a) { Write(LogLevel::Info, Format(p, a...)); }
    template <class... A> static void Warning(std::string_view p, const A&... a) { Write(LogLevel::Warning, Format(p, a...)); }
    template <class... A> static void Error(std::string_view p, const A&... a) { Write(LogLevel::Error, Format(p, a...)); }

    static void Write(LogLevel level, const std::string& text);
    // Switches console output off or on; capture sinks still receive every line.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Debug lines reach the console only when verbose (--verbose); sinks always get them.
    static void SetVerbose(bool on);
    static bool DebugWanted();
    // Adds a sink that sees every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (for tests).
class LogCapture {
public:
    struct Line { LogLevel level; std::string text; };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<Line>& Lines() const { return lines_; }
    int Count(std::string_view text) const;                // lines equal to `text`
    bool Contains(std::string_view fragment) const;        // any line containing `fragment`
    void Clear() { lines_.clear(); }
private:
    std::vector<Line> lines_;
    int id_;
};

}  // namespace engine
