/*
 * Builds, escapes and delivers log lines. A pattern and its arguments become one string,
 * Log::Write escapes it once, and the same text then goes to stderr and to the sinks. The settings
 * and the sink list live in one shared state object; Write copies what it needs under the mutex
 * and does the output after letting go of it. LogCapture is an ordinary sink that registers itself
 * for its own lifetime.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {
using SinkList = std::vector<std::pair<int, Log::Sink>>;
// The sinks are replaced whole when one is added or removed, so a line takes the current list
// by reference count, with no copy (and no allocation) per line.
struct LogState {
    // Guards enabled, nextId and the sinks pointer. The two atomics are read without it, so the
    // check for debug lines takes no lock.
    std::mutex mutex;
    bool enabled = true;
    int nextId = 1;
    std::shared_ptr<const SinkList> sinks = std::make_shared<const SinkList>();
    std::atomic<bool> verbose{false};
    std::atomic<int> sinkCount{0};
};
LogState& State() {
    // Built on first use, so logging already works while other files' static objects are being
    // constructed.
    static LogState s;
    return s;
}
}  // namespace

// Copies the pattern in one pass and swaps in arguments as it meets them; inserted text is not
// scanned again, so braces inside an argument stay as they are. With the one argument "x", "{0}
// {{0}} {1}" gives "x {0} {1}".
std::string detail::FormatArgs(std::string_view p, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(p.size() + 16);
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '{' && i + 1 < p.size() && p[i + 1] == '{') { out += '{'; ++i; continue; }
        if (c == '}' && i + 1 < p.size() && p[i + 1] == '}') { out += '}'; ++i; continue; }
        if (c == '{') {
            size_t close = p.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = p.substr(i + 1, close - i - 1);
                bool digits = !inner.empty();
                size_t n = 0;
                for (char d : inner) {
                    if (d < '0' || d > '9') { digits = false; break; }
                    n = n * 10 + size_t(d - '0');
                }
                // A placeholder that is empty, not a number or past the last argument falls
                // through and is copied literally, brace first.
                if (digits && n < args.size()) { out += args[n]; i = close; continue; }
            }
        }
        out += c;
    }
    return out;
}

// Walks the input by whole UTF-8 sequences. A byte that starts no valid sequence is escaped alone
// and the scan resumes at the next byte, so one bad byte does not swallow the good text after it.
std::string EscapeForLog(std::string_view in) {
    static const char* hex = "0123456789abcdef";
    auto byteEscape = [&](std::string& out, unsigned char b) {
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 15];
    };
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            if (b == '\n') out += "\\n";
            else if (b == '\r') out += "\\r";
            else if (b == '\t') out += "\\t";
            else if (b < 0x20 || b == 0x7F) byteEscape(out, b);
            else out += char(b);
            ++i;
            continue;
        }
        // The length of a well-formed UTF-8 sequence starting here, 0 when it is not one.
        size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > in.size()) n = 0;
        // Continuation bytes must look like 10xxxxxx; setting n to 0 also ends the loop.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80) n = 0;
        if (n >= 3) {
            const auto b1 = static_cast<unsigned char>(in[i + 1]);
            if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F))
                n = 0;   // overlong forms, surrogates, beyond U+10FFFF
        }
        if (n == 0) {
            byteEscape(out, b);
            ++i;
            continue;
        }
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(in[i + 1]) < 0xA0) {   // C1 controls
            const auto c = static_cast<unsigned char>(in[i + 1]);
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out.append(in.substr(i, n));
        }
        i += n;
    }
    return out;
}

bool Log::DebugWanted() { return State().verbose.load() || State().sinkCount.load() > 0; }
void Log::SetVerbose(bool on) { State().verbose = on; }

void Log::Write(LogLevel level, const std::string& raw) {
    if (level == LogLevel::Debug && !DebugWanted()) return;
    const std::string text = EscapeForLog(raw);
    LogState& s = State();
    // Holding a reference to the list keeps it alive even if a sink is added or removed meanwhile.
    std::shared_ptr<const SinkList> sinks;
    bool enabled;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        enabled = s.enabled;
        sinks = s.sinks;
    }
    if (level == LogLevel::Debug) enabled = enabled && s.verbose.load();
    if (enabled) {
        const char* tag = level == LogLevel::Debug ? "debug"
                          : level == LogLevel::Info ? "info"
                          : (level == LogLevel::Warning ? "warning" : "error");
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
    // Called with the mutex released, so a sink may itself call Log without deadlocking on it.
    for (auto& [id, sink] : *sinks) sink(level, text);
}

void Log::SetEnabled(bool on) { std::lock_guard<std::mutex> l(State().mutex); State().enabled = on; }
bool Log::Enabled() { std::lock_guard<std::mutex> l(State().mutex); return State().enabled; }

int Log::AddSink(Sink sink) {
    std::lock_guard<std::mutex> l(State().mutex);
    int id = State().nextId++;
    // Changes a copy and then publishes it, because a Write in progress may still be walking the
    // old list.
    auto next = std::make_shared<SinkList>(*State().sinks);
    next->emplace_back(id, std::move(sink));
    State().sinkCount = int(next->size());
    State().sinks = std::move(next);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> l(State().mutex);
    auto next = std::make_shared<SinkList>(*State().sinks);
    for (auto it = next->begin(); it != next->end(); ++it)
        if (it->first == id) {
            next->erase(it);
            // Keeps the count in step with the list; DebugWanted relies on it. An unknown id
            // changes nothing.
            State().sinkCount = int(next->size());
            State().sinks = std::move(next);
            return;
        }
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// Compares with the escaped text: a logged newline has to be looked for as a backslash and an n.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += l.text == text;
    return n;
}
bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
