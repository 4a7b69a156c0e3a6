/*
 * Finds the assets folder, and reads text files and the SVG pictures below that folder. Root()
 * settles the folder on its first call and keeps the answer, so SetRoot() has an effect only
 * before that. LoadSvgSprite goes through Path and ReadText and keeps its sprites for the life of
 * the process.
 */
#include "data/AssetFiles.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <unistd.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace propbox {

namespace fs = std::filesystem;

namespace {
std::string& SetFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

void AssetFiles::SetRoot(std::string folder) { SetFolder() = std::move(folder); }

std::string AssetFiles::Root() {
    static std::string root = [] {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("PROPBOX_ASSETS"); env && *env) return std::string(env);
        if (!SetFolder().empty()) return SetFolder();
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // Climbs from the program's folder: for /opt/app/bin/prog it tries /opt/app/bin,
            // /opt/app and /opt, stopping before the root folder.
            for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
                if (fs::exists(p / "assets" / "catalogues", ec)) return (p / "assets").string();
        }
#ifdef PROPBOX_SOURCE_ASSETS
        return std::string(PROPBOX_SOURCE_ASSETS);
#else
        return std::string("assets");
#endif
    }();
    return root;
}

std::optional<std::string> AssetFiles::ReadText(const std::string& path) {
    engine::FileRead file = engine::ReadFile(path, engine::kMaxDataFileBytes);
    if (!file) {
        engine::Log::Error("Cannot read asset {0}: it {1}", path, file.problem);
        return std::nullopt;
    }
    return std::move(file.text);
}

engine::Sprite AssetFiles::LoadSvgSprite(const std::string& name, int width, int height) {
    static std::map<std::string, engine::Sprite> cache;
    std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto text = ReadText(Path("art/" + name + ".svg"));
    // A failed read passes an empty text, and the result is cached like any other, so the file is
    // not tried again.
    engine::Sprite s = engine::MakeSvgSprite(name, text.value_or(std::string()), width, height);
    cache[key] = s;
    return s;
}

}  // namespace propbox
