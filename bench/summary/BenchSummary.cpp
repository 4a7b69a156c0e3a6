// BenchSummary.cpp — reads the JSON results bench/run collects and prints one table: each
// figure of bench/targets.txt, its value, its target and whether it held. A figure whose
// benchmark did not run (filtered out, failed) reads "not run". Exit status 0 unless the
// target file or a result cannot be read.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Only the end is stripped of "\r", so a target file with CRLF line ends reads like one with LF.
// For a line of just "\r", a is 0 and b is npos; b - a + 1 wraps to 0 and the result is empty.
std::string Trim(std::string s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Parts come back trimmed. Adjacent separators give an empty part, so "<=  5" with two spaces
// splits into three on ' '; a separator at the very end adds none.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, sep);) parts.push_back(Trim(part));
    return parts;
}

// 2500 "us" gives 2.5. Any unit not tested here passes through unchanged, as "ms" does.
double ToMilliseconds(double value, const std::string& unit) {
    if (unit == "ns") return value / 1e6;
    if (unit == "us") return value / 1e3;
    if (unit == "s") return value * 1e3;
    return value;
}

// Each benchmark's entry by name: its median aggregate where repetitions ran, else its run.
std::map<std::string, json> ReadResults(const std::filesystem::path& folder) {
    std::map<std::string, json> runs, medians;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        // A counter's spread over repetitions is written as NaN when its mean is 0 (no
        // allocations), which JSON has no word for: read as null.
        static const std::regex notANumber(R"((:\s*)-?(NaN|nan|inf|Infinity)\b)");
        json root = json::parse(std::regex_replace(text.str(), notANumber, "$1null"), nullptr, false);
        if (root.is_discarded() || !root.contains("benchmarks")) {
            std::fprintf(stderr, "bench summary: %s is not a benchmark result\n", file.path().string().c_str());
            continue;
        }
        for (const json& b : root["benchmarks"]) {
            if (b.value("error_occurred", false)) continue;
            std::string run = b.value("run_name", b.value("name", ""));
            if (b.value("run_type", "") == "aggregate") {
                if (b.value("aggregate_name", "") == "median") medians[run] = b;
            } else {
                runs[run] = b;
            }
        }
    }
    for (auto& [name, b] : medians) runs[name] = b;
    return runs;
}

// VALUE is "time" (real time in ms) or a counter, with an optional "*SCALE".
std::optional<double> ValueOf(const std::map<std::string, json>& results, const std::string& name,
                              const std::string& value) {
    auto it = results.find(name);
    if (it == results.end()) return std::nullopt;
    const json& b = it->second;
    std::string key = value;
    double scale = 1;
    // "time*1000" splits into the key "time" and the scale 1000, which turns milliseconds into
    // microseconds.
    if (size_t star = value.find('*'); star != std::string::npos) {
        key = Trim(value.substr(0, star));
        scale = std::stod(value.substr(star + 1));
    }
    if (key == "time") return ToMilliseconds(b.value("real_time", 0.0), b.value("time_unit", "ms")) * scale;
    if (!b.contains(key) || !b[key].is_number()) return std::nullopt;
    return b[key].get<double>() * scale;
}

// An operator not listed here never holds, so its row reads "NO" once there is a value.
bool Holds(double v, const std::string& op, double target) {
    if (op == "<=") return v <= target;
    if (op == "<") return v < target;
    if (op == ">=") return v >= target;
    if (op == ">") return v > target;
    if (op == "==") return v == target;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: propbox_summary TARGETS_FILE RESULTS_FOLDER\n");
        return 2;
    }
    std::ifstream targets(argv[1]);
    if (!targets) {
        std::fprintf(stderr, "bench summary: cannot read %s\n", argv[1]);
        return 2;
    }
    const auto results = ReadResults(argv[2]);
    struct Row { std::string figure, value, target, held; };
    std::vector<Row> rows;
    int lineNo = 0;
    for (std::string line; std::getline(targets, line);) {
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // FIGURE | BENCHMARK (or A / B, a ratio) | VALUE | OP NUMBER, or "-" for a figure shown
        // beside the others without a target
        auto parts = Split(line, '|');
        auto target = parts.size() == 4 ? Split(parts[3], ' ') : std::vector<std::string>{};
        const bool untargeted = target.size() == 1 && target[0] == "-";
        if (target.size() != 2 && !untargeted) {
            std::fprintf(stderr, "bench summary: %s line %d: expected FIGURE | BENCHMARK | VALUE | OP NUMBER\n", argv[1], lineNo);
            return 2;
        }
        std::optional<double> v;
        if (size_t slash = parts[1].find(" / "); slash != std::string::npos) {
            auto a = ValueOf(results, Trim(parts[1].substr(0, slash)), parts[2]);
            auto b = ValueOf(results, Trim(parts[1].substr(slash + 3)), parts[2]);
            if (a && b && *b != 0) v = *a / *b;
        } else {
            v = ValueOf(results, parts[1], parts[2]);
        }
        char text[32] = "not run";
        if (v) std::snprintf(text, sizeof text, "%.3g", *v);
        if (untargeted) {
            rows.push_back({parts[0], text, "-", "-"});
            continue;
        }
        const double goal = std::stod(target[1]);
        rows.push_back({parts[0], text, target[0] + " " + target[1], v ? (Holds(*v, target[0], goal) ? "yes" : "NO") : "-"});
    }
    size_t width = 6;
    for (const Row& r : rows) width = std::max(width, r.figure.size());
    std::printf("\n%-*s  %10s  %10s  %s\n", int(width), "figure", "value", "target", "held");
    for (const Row& r : rows)
        std::printf("%-*s  %10s  %10s  %s\n", int(width), r.figure.c_str(), r.value.c_str(), r.target.c_str(), r.held.c_str());
    return 0;
}
