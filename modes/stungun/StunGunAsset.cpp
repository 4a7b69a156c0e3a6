/*
 * Turns the stun gun catalogue file into the list of guns the mode shows, and answers lookups in
 * that list. Load walks the entries in file order; for each it reads the kind and plain fields,
 * lets ReadLook turn the look section into typed values through the Parse functions, finds the
 * crackle and compares the entry with those already taken. The template and the picture come last,
 * once the entry has passed its checks. The code after each Fail uses the value just tested, so it
 * counts on Fail not returning.
 */
#include "modes/stungun/StunGunAsset.h"

#include <cctype>

#include "data/CatalogueReader.h"
#include "modes/stungun/StunGunLook.h"
#include "modes/stungun/StunGunArt.h"
#include "modes/stungun/StunGunTemplates.h"

namespace propbox {

// Names match whole and in exact case: "Taser" is found, "taser" and an empty name give nullopt. A
// body added here also belongs in the list of names in ReadLook's error text.
std::optional<StunBody> ParseStunBody(std::string_view name) {
    static const std::pair<std::string_view, StunBody> kBodies[] = {
        {"Classic", StunBody::Classic}, {"Baton", StunBody::Baton},   {"Knuckle", StunBody::Knuckle},
        {"Flashlight", StunBody::Flashlight}, {"Taser", StunBody::Taser}, {"Compact", StunBody::Compact},
        {"Prod", StunBody::Prod},       {"Plasma", StunBody::Plasma}};
    for (const auto& [n, b] : kBodies)
        if (n == name) return b;
    return std::nullopt;
}

std::optional<ArcShape> ParseArcShape(std::string_view name) {
    static const std::pair<std::string_view, ArcShape> kShapes[] = {
        {"Zigzag", ArcShape::Zigzag}, {"Fork", ArcShape::Fork}, {"Crown", ArcShape::Crown},
        {"Web", ArcShape::Web},       {"Coil", ArcShape::Coil}, {"Star", ArcShape::Star}};
    for (const auto& [n, s] : kShapes)
        if (n == name) return s;
    return std::nullopt;
}

std::optional<StunMat> ParseStunMat(std::string_view name) {
    static const std::pair<std::string_view, StunMat> kMats[] = {
        {"Black", StunMat::Black}, {"Graphite", StunMat::Graphite}, {"Rubber", StunMat::Rubber},
        {"Red", StunMat::Red},     {"Blue", StunMat::Blue},         {"Yellow", StunMat::Yellow},
        {"Pink", StunMat::Pink},   {"Olive", StunMat::Olive},       {"Chrome", StunMat::Chrome},
        {"Gold", StunMat::Gold},   {"White", StunMat::White},       {"Purple", StunMat::Purple},
        {"Steel", StunMat::Steel}, {"Copper", StunMat::Copper}};
    for (const auto& [n, m] : kMats)
        if (n == name) return m;
    return std::nullopt;
}

namespace {

// Wants exactly seven characters, '#' and six hex digits in either case: "#1E8FA8" passes, "#FFF"
// fails on its length.
bool IsHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return false;
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII text.
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Builds the look from the entry's "look" section. Body, size and arc are read without a fallback;
// the other fields fall back on the defaults StunGunLook starts with.
StunGunLook ReadLook(const CatalogueEntry& e, const std::string& key) {
    StunGunLook look;
    look.key = key;
    auto l = e.Section("look");
    if (!l) e.Fail("look", "the gun's look: body, size, materials and arcs");
    auto body = ParseStunBody(l->Text("body"));
    if (!body) l->Fail("body", "Classic, Baton, Knuckle, Flashlight, Taser, Compact, Prod or Plasma");
    look.body = *body;
    look.w = l->Number<int>("w", 120, 2048);
    look.h = l->Number<int>("h", 120, 2048);
    // An empty name keeps the fallback, while a name that is given but unknown is an error, so a
    // misspelt material is reported instead of quietly replaced.
    auto mat = [&](const char* field, StunMat fallback) {
        const std::string name = l->Text(field, std::string());
        if (name.empty()) return fallback;
        auto m = ParseStunMat(name);
        if (!m) l->Fail(field, "a material such as Black, Red or Chrome");
        return *m;
    };
    look.shell = mat("shell", look.shell);
    look.grip = mat("grip", look.grip);
    look.accent = mat("accent", look.accent);
    const std::string led = l->Text("led", std::string());
    if (!led.empty()) {
        if (!IsHexColour(led)) l->Fail("led", "a colour as #RRGGBB");
        look.led = engine::Color::Hex(led.c_str());
    }
    auto arc = ParseArcShape(l->Text("arc"));
    if (!arc) l->Fail("arc", "Zigzag, Fork, Crown, Web, Coil or Star");
    look.arc = *arc;
    look.arcWidth = l->Number<float>("arcWidth", 20.0f, 1000.0f, look.arcWidth);
    look.arcRate = l->Number<float>("arcRate", 1.0f, 400.0f, look.arcRate);
    look.sparkRate = l->Number<float>("sparkRate", 0.0f, 400.0f, look.sparkRate);
    return look;
}

}  // namespace

// The pointer leads into dataList, so adding or removing entries can leave it dangling; use it at
// once or look it up again.
const StunGunConfig* StunGunAsset::GetConfig(StunGunType type) const {
    for (const StunGunConfig& c : dataList)
        if (c.stunGunType == type) return &c;
    return nullptr;
}

const StunGunConfig* StunGunAsset::GetConfigById(int id) const {
    for (const StunGunConfig& c : dataList)
        if (c.id == id) return &c;
    return nullptr;
}

StunGunAsset StunGunAsset::Load(const std::string& path, const engine::SoundSet& sounds) {
    StunGunAsset asset;
    CatalogueReader file = CatalogueReader::Open(path);
    if (!file.Ok()) return asset;
    file.Root().Each("dataList", "stunGunName", [&](CatalogueEntry& e) {
        StunGunConfig c;
        const std::string kind = e.Text("stunGunType");
        auto type = ParseStunGunType(kind);
        // The optional is tested before it is read. A kind that parses but lies above Gun_8 is
        // refused as well.
        if (!type || int32_t(*type) > int32_t(StunGunType::Gun_8)) e.Fail("stunGunType", "a stun gun kind from Gun_1 to Gun_8");
        c.stunGunType = *type;
        c.id = e.Number<int32_t>("id", 0, 1000000);
        c.stunGunName = e.Text("stunGunName");
        c.isLock = e.Flag("isLock", false);
        StunGunLook look = ReadLook(e, kind);
        engine::AudioClipPtr crackle;
        const std::string sound = e.Text("audioClip", std::string());
        if (!sound.empty()) {
            crackle = sounds.Find(sound);
            // A missing sound costs only a warning: the gun stays in the catalogue with a null
            // crackle, the same as one that names no sound.
            if (!crackle) e.Warn(engine::Format("plays no sound: \"{0}\" is not a rendered sound", sound));
        }
        for (const StunGunConfig& other : asset.dataList) {
            // A repeated kind rejects the entry, and this must come before Register and Picture,
            // since the kind's text is the key of the look. A repeated id only warns, and
            // GetConfigById then gives the earlier entry.
            if (other.stunGunType == c.stunGunType) e.Fail("stunGunType", "a kind no earlier entry has");
            if (other.id == c.id) e.Warn(engine::Format("repeats id {0}", c.id));
        }
        c.effectPf = &StunGunTemplates::Register(look, crackle);
        c.imgStunGun = StunGunArt::Picture(look, false);
        asset.dataList.push_back(std::move(c));
    });
    file.Finish();
    return asset;
}

}  // namespace propbox
