/*
 * Parses text strictly into finite numbers and words the faults found in data, so that readers
 * report them in one form.
 */
#include "engine/core/CheckedNumber.h"

#include <charconv>

#include "engine/core/Log.h"

namespace engine {

std::optional<double> ParseReal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double d = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, d);
    // "12px" fails because parsing stops at the p, before the end. from_chars itself accepts "inf"
    // and "nan", so the finite test refuses those.
    if (ec != std::errc() || at != end || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::string DescribeJson(const nlohmann::json& v) {
    constexpr size_t kShown = 40;
    switch (v.type()) {
    case nlohmann::json::value_t::string: {
        const std::string& s = v.get_ref<const std::string&>();
        // The cut moves back over UTF-8 continuation bytes so no character is split: with a
        // two-byte character at bytes 39 and 40, it goes from 40 to 39.
        size_t cut = s.size() <= kShown ? s.size() : kShown;
        while (cut < s.size() && cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        std::string shown;
        for (char c : std::string_view(s).substr(0, cut)) {
            if (c == '"' || c == '\\') shown += '\\';
            shown += c;
        }
        return "\"" + EscapeForLog(shown) + (cut < s.size() ? "…\"" : "\"");
    }
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::discarded: return "nothing";
    default: return v.dump();
    }
}

std::string DescribeNumber(double v) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : std::string("a number");
}

std::string DescribeFault(std::string_view source, std::string_view entry, std::string_view key,
                          std::string_view expected, std::string_view got) {
    std::string out(source);
    if (!entry.empty()) out.append(": ").append(entry);
    // Without an entry the key follows the source directly, so it is set off by a colon instead of
    // a comma.
    if (!key.empty()) out.append(entry.empty() ? ": key \"" : ", key \"").append(key).append("\"");
    out.append(": expected ").append(expected).append(", got ").append(got);
    return out;
}

}  // namespace engine
