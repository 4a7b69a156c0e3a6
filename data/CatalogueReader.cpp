/*
 * Reads JSON catalogues and settings so that bad data is logged with its place while the rest
 * stays usable. Open gives a usable reader even when the file is missing or malformed. The root
 * entry logs a badly typed optional value and keeps the fallback, while entries visited by Each
 * throw a CatalogueFault that Each catches, skipping just that entry. Value lookups go through
 * Find, which notes the key, and Finish warns about keys that were not asked for, so it belongs
 * after the last read.
 */
#include "data/CatalogueReader.h"

#include <algorithm>
#include <filesystem>

#include "data/AssetFiles.h"
#include "engine/core/Files.h"

namespace propbox {

namespace {
// A static, because entries keep a pointer to their object and may outlive the call that made
// them.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

std::string Quoted(std::string_view text) { return engine::DescribeJson(std::string(text)); }
}  // namespace

// ---- CatalogueEntry ------------------------------------------------------------------------

const nlohmann::json* CatalogueEntry::Find(std::string_view key) const {
    // Notes the key even when it is absent. The list is reached by index, since Section() appends
    // to seen while earlier entries are in use.
    Seen& seen = state_->seen[seen_];
    if (std::find(seen.keys.begin(), seen.keys.end(), key) == seen.keys.end()) seen.keys.emplace_back(key);
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

std::string CatalogueEntry::FaultText(std::string_view key, std::string_view expected, const nlohmann::json& got,
                                      bool hidden) const {
    // A missing value reads "got nothing"; a secret one is never shown.
    const bool missing = got.is_null() && !key.empty() && !Has(key);
    return engine::DescribeFault(state_->source, label_, key.empty() ? std::string() : Path(key), expected,
                                 missing ? "nothing" : hidden ? "a value that is not shown" : engine::DescribeJson(got));
}

// Ignores rule_: a required value that fails throws from the root entry too, so a caller reading
// one there must catch it.
void CatalogueEntry::Throw(std::string_view key, std::string_view expected, const nlohmann::json& got) const {
    throw CatalogueFault(FaultText(key, expected, got));
}

// Returns only when the rule is not SkipEntry; the caller must then supply the fallback that the
// consequence text names.
void CatalogueEntry::Reject(std::string_view key, std::string_view expected, const nlohmann::json& got,
                            std::string_view consequence, bool hidden) const {
    if (rule_ == Fault::SkipEntry) throw CatalogueFault(FaultText(key, expected, got, hidden));
    engine::Log::Error("{0}; {1}", FaultText(key, expected, got, hidden), consequence);
}

// Does not note the key, so a key only tested here is still reported by Finish().
bool CatalogueEntry::Has(std::string_view key) const { return object_->find(key) != object_->end(); }

const nlohmann::json* CatalogueEntry::Value(std::string_view key) const { return Find(key); }

std::vector<std::string> CatalogueEntry::Keys() const {
    std::vector<std::string> out;
    for (auto it = object_->begin(); it != object_->end(); ++it) out.push_back(it.key());
    return out;
}

// This required form also refuses an empty text; the form with a fallback returns an empty text as
// it is.
std::string CatalogueEntry::Text(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
        Throw(key, "a text", v ? *v : nlohmann::json());
    return v->get<std::string>();
}

std::string CatalogueEntry::Text(std::string_view key, const std::string& fallback, bool secret) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    // The secret form keeps both the found value and the fallback out of the message.
    if (secret) Reject(key, "a text", *v, "the earlier value is used", true);
    else Reject(key, "a text", *v, Quoted(fallback) + " is used");
    return fallback;
}

bool CatalogueEntry::Flag(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_boolean()) Throw(key, "true or false", v ? *v : nlohmann::json());
    return v->get<bool>();
}

bool CatalogueEntry::Flag(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    Reject(key, "true or false", *v, fallback ? "true is used" : "false is used");
    return fallback;
}

std::optional<CatalogueEntry> CatalogueEntry::Section(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
        Reject(key, "an object", *v, "none of its values is read");
        return std::nullopt;
    }
    // Each call adds a fresh key list for Finish() to compare, so take a section once and read it
    // all through that entry. The prefix makes key volume of section audio show as audio.volume.
    state_->seen.push_back({v, Path(key) + ".", {}});
    CatalogueEntry section(*v, state_, state_->seen.size() - 1, label_, rule_);
    section.index_ = index_;
    return section;
}

void CatalogueEntry::Each(std::string_view listKey, std::string_view nameKey,
                          const std::function<void(CatalogueEntry&)>& read) const {
    const nlohmann::json* list = Find(listKey);
    if (!list || !list->is_array()) {
        // The constructor or Open has already reported a document that could not be read.
        if (state_->unread) return;
        engine::Log::Error("{0}; nothing is read from it", FaultText(listKey, "a list of entries", list ? *list : nlohmann::json()));
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        std::string label = "entry " + std::to_string(i);
        // Looks the name up directly, so labelling an entry does not count as reading its name.
        if (item.is_object())
            if (auto name = item.find(nameKey); name != item.end() && name->is_string())
                label += " (" + Quoted(name->get_ref<const std::string&>()) + ")";
        // A state of its own keeps one entry's noted keys from hiding unknown keys in the next.
        auto state = std::make_shared<State>();
        state->source = state_->source;
        state->seen.push_back({&item, "", {}});
        CatalogueEntry entry(item.is_object() ? item : EmptyObject(), state, 0, label, Fault::SkipEntry);
        entry.index_ = int(i);
        try {
            if (!item.is_object())
                throw CatalogueFault(engine::DescribeFault(state_->source, label, "", "an object", engine::DescribeJson(item)));
            // Nothing that read has done is undone if it throws, so it should store its result
            // last. A throw also passes over Finish(), so an entry that read rejects gets no
            // unknown-key warnings.
            read(entry);
            entry.Finish();
        } catch (const CatalogueFault& fault) {
            engine::Log::Error("{0}; the entry is skipped", fault.what());
        } catch (const std::exception& e) {
            engine::Log::Error("{0}: {1}: {2}; the entry is skipped", state_->source, label, e.what());
        }
    }
}

void CatalogueEntry::Fail(std::string_view key, std::string_view expected) const {
    const nlohmann::json* v = Find(key);
    Throw(key, expected, v ? *v : nlohmann::json());
}

// Lets a caller report a value that fails its own check. The caller applies the fallback itself,
// and under SkipEntry this throws instead.
void CatalogueEntry::Bad(std::string_view key, std::string_view expected, std::string_view fallbackShown) const {
    const nlohmann::json* v = Find(key);
    Reject(key, expected, v ? *v : nlohmann::json(), std::string(fallbackShown) + " is used");
}

void CatalogueEntry::Warn(std::string_view message) const {
    engine::Log::Warning("{0}{1}{2}", state_->source, label_.empty() ? std::string(": ") : ": " + label_ + ": ", message);
}

// Sections share the state, so the first call covers them all and later calls do nothing. Keys
// that start with an underscore are passed over.
void CatalogueEntry::Finish() const {
    if (state_->finished) return;
    state_->finished = true;
    for (const Seen& seen : state_->seen)
        for (auto it = seen.object->begin(); it != seen.object->end(); ++it)
            if (!it.key().starts_with('_') &&
                std::find(seen.keys.begin(), seen.keys.end(), it.key()) == seen.keys.end())
                engine::Log::Warning("{0}{1}key {2} is not known and is ignored", state_->source,
                                     label_.empty() ? std::string(": ") : ": " + label_ + ", ",
                                     Quoted(seen.prefix + it.key()));
}

// ---- CatalogueReader -----------------------------------------------------------------------

CatalogueReader::CatalogueReader(std::string source, std::optional<nlohmann::json> document)
    : document_(std::make_unique<nlohmann::json>(document ? std::move(*document) : nlohmann::json::object())),
      state_(std::make_shared<CatalogueEntry::State>()),
      root_(EmptyObject(), state_, 0, "", CatalogueEntry::Fault::KeepFallback) {
    state_->source = std::move(source);
    // The optional still holds a value after its content was moved out, so has_value() still tells
    // whether a document was given.
    ok_ = document.has_value() && document_->is_object();
    state_->unread = !ok_;
    if (document && !document_->is_object()) {
        engine::Log::Error("{0}; nothing is read from it",
                           engine::DescribeFault(state_->source, "", "", "an object", engine::DescribeJson(*document_)));
    }
    // Points into document_, whose heap storage keeps its address when the reader is moved.
    root_.object_ = ok_ ? document_.get() : &EmptyObject();
    state_->seen.push_back({root_.object_, "", {}});
}

CatalogueReader::CatalogueReader(nlohmann::json document, std::string source)
    : CatalogueReader(std::move(source), std::optional<nlohmann::json>(std::move(document))) {}

CatalogueReader CatalogueReader::Open(const std::string& path) {
    const std::string shown = ShownPath(path);
    engine::FileRead file = engine::ReadFile(path, engine::kMaxDataFileBytes);
    if (!file) {
        engine::Log::Error("{0} {1}; nothing is read from it", shown, file.problem);
        return CatalogueReader(shown, std::nullopt);
    }
    try {
        return CatalogueReader(shown, nlohmann::json::parse(file.text));
    } catch (const std::exception& e) {
        engine::Log::Error("{0} is not valid JSON ({1}); nothing is read from it", shown, e.what());
        return CatalogueReader(shown, std::nullopt);
    }
}

// Under root /srv/assets, /srv/assets/catalogues/bombs.json is shown as catalogues/bombs.json,
// while the relative form of /tmp/x.json would start with .. and so the path is shown unchanged.
std::string CatalogueReader::ShownPath(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path relative = fs::path(path).lexically_normal().lexically_relative(fs::path(AssetFiles::Root()).lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return path;
    return relative.string();
}

}  // namespace propbox
