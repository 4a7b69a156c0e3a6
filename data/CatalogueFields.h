// CatalogueFields.h — values of authored looks read from a catalogue entry with the reader's one
// line for a fault: an enumerator by its name (key "gripMat": expected one of Steel, Dark, ...,
// got "Plaid") and a colour of the SVG pictures ("#RRGGBB").
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/CatalogueReader.h"

namespace propbox {

// The name under `key` out of `names`, as the enumerator of that position; a missing key keeps
// `value`, another name is a fault by the entry's rule (an entry of a list is skipped).
template <class E, size_t N>
void ReadChoice(const CatalogueEntry& e, std::string_view key, const std::array<const char*, N>& names, E& value) {
    if (!e.Has(key)) return;
    const std::string name = e.Text(key);
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            value = E(i);
            return;
        }
    std::string expected = "one of";
    for (size_t i = 0; i < N; ++i) expected += std::string(i ? ", " : " ") + names[i];
    e.Fail(key, expected);
}

// The colour under `key`, "#RRGGBB"; a missing key gives `fallback`, another text is a fault by
// the entry's rule.
inline std::string ReadColour(const CatalogueEntry& e, std::string_view key, const std::string& fallback) {
    const std::string c = e.Text(key, fallback);
    const bool ok = c.size() == 7 && c[0] == '#' &&
                    std::all_of(c.begin() + 1, c.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; });
    if (!ok) e.Fail(key, "a colour #RRGGBB");
    return c;
}

}  // namespace propbox
