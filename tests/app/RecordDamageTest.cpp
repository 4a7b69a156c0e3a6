// Every record of every scene, every field of it, against the values a damaged or hand-edited
// file may hold there: each one that the field cannot hold sets the file aside with one line
// naming the file and the key, and the record is rebuilt; nothing is cut, wrapped or saved
// back. The records are found in the booted scenes, so a new record is in the table at once.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/ModeModule.h"
#include "data/DataManager.h"
#include "tests/support/AppWorld.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class RecordDamage : public testing_support::AppWorld {};

// The damaging values, each with the kinds of field that cannot hold it.
struct Bad {
    json value;
    bool Damages(const json& kind) const {
        const std::string k = kind["kind"];
        if (k == "list" || k == "object" || k == "bool") return true;
        if (value.is_null()) return true;
        if (k == "text") return !value.is_string();
        if (value.is_string()) return true;
        if (k == "real") return kind["float"] && value.get<double>() > 3.5e38;
        // A whole number: no fraction, and within the type's range.
        if (value.is_number_float()) return true;
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)) return !kind["unsigned"] || int(kind["bits"]) < 64;
        return kind["unsigned"] && value.get<int64_t>() < 0;
    }
};
const Bad kBad[] = {{json(1e300)}, {json(uint64_t(1) << 63)}, {json(-1)}, {json(1.5)}, {json("7")}, {json(nullptr)}};

// One damaged field: where it sits in the stored form and the key the log line names.
struct Field {
    std::vector<std::string> steps;   // field names, "0" for a list's first entry
    std::string key;                  // "gunLockDataList[0].numberAds"
    json kind;
};

void Walk(const json& fields, const std::vector<std::string>& at, const std::string& key, std::vector<Field>& out) {
    for (const auto& [name, kind] : fields.items()) {
        std::vector<std::string> steps = at;
        steps.push_back(name);
        const std::string here = key.empty() ? name : key + "." + name;
        out.push_back({steps, here, kind});
        if (kind["kind"] == "list") {
            steps.push_back("0");
            const json& of = kind["of"];
            out.push_back({steps, here + "[0]", of});
            if (of["kind"] == "object") Walk(of["fields"], steps, here + "[0]", out);
        } else if (kind["kind"] == "object") {
            Walk(kind["fields"], steps, here, out);
        }
    }
}

// Puts `value` at the field under `node` (described by `kind`), making the list entries on
// the way from the samples, so that only this one value is wrong.
void Put(json& node, const json& kind, const std::vector<std::string>& steps, size_t i, const json& value) {
    if (i == steps.size()) {
        node = value;
        return;
    }
    if (kind["kind"] == "list") {
        const json& of = kind["of"];
        node = json::array({of["kind"] == "object" ? of["sample"] : json()});
        Put(node[0], of, steps, i + 1, value);
    } else {
        Put(node[steps[i]], kind["fields"][steps[i]], steps, i + 1, value);
    }
}

std::string Text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(RecordDamage, EveryFieldOfEveryRecordRejectsEveryValueItCannotHold) {
    std::vector<std::string> sceneNames = {"MainScene"};
    LoadApp();
    for (const propbox::ModeModule& m : propbox::ModeRegistry::Get().Modules())
        for (const propbox::ModeScene& s : m.scenes) sceneNames.push_back(s.name);

    std::set<std::string> checked;
    int cases = 0;
    engine::Log::SetEnabled(false);   // some hundred damage reports; the captures check them
    for (const std::string& scene : sceneNames) {
        E().LoadSceneNow(scene);
        RunFrames(2);
        ASSERT_TRUE(propbox::DataManager::HasInstance()) << scene;
        for (const engine::Handle<propbox::GameData>& h : propbox::DataManager::Instance()->gameDatasList) {
            propbox::GameData* record = h.Get();
            if (!record || !checked.insert(record->GetName()).second) continue;
            const std::string name = record->GetName();
            const fs::path path = E().Saves().PathOf(name);
            const json form = record->StoredFields();
            ASSERT_EQ(form["kind"], "object") << name;

            // The defaults this record is rebuilt with.
            record->NewData();
            record->SaveData();
            const json fresh = *E().Saves().Load(name);

            std::vector<Field> fields;
            Walk(form["fields"], {}, "", fields);
            ASSERT_FALSE(fields.empty()) << name;
            for (const Field& f : fields)
                for (const Bad& bad : kBad) {
                    if (!bad.Damages(f.kind)) continue;
                    json doc = form["sample"];
                    Put(doc, form, f.steps, 0, bad.value);
                    SCOPED_TRACE(name + " " + doc.dump());
                    ++cases;
                    for (const auto& entry : fs::directory_iterator(DataDir()))
                        if (entry.path().filename().string().rfind(name + ".json.corrupt", 0) == 0) fs::remove(entry.path());
                    std::ofstream(path) << doc.dump();
                    engine::LogCapture logs;
                    record->LoadData();
                    EXPECT_EQ(Text(path.string() + ".corrupt"), doc.dump()) << "the damaged file is kept as it was";
                    EXPECT_TRUE(logs.Contains("Damaged file " + path.string() + " (key \"" + f.key + "\": expected"))
                        << "one line naming the file and the key " << f.key;
                    record->SaveData();
                    const json rebuilt = *E().Saves().Load(name);
                    const std::string top = f.steps.front();
                    if (fresh[top].is_string()) EXPECT_TRUE(rebuilt[top].is_string()) << top;
                    else EXPECT_EQ(rebuilt[top], fresh[top]) << "the record was rebuilt with its defaults";
                }
        }
    }
    engine::Log::SetEnabled(true);
    for (const char* name : {"DataBombUser", "DataCurrency", "DataLevel", "DataUser", "DataGunUser", "DataSaberUser",
                             "DataStunGunUser", "BombPlaceTime", "BestTimeData", "PlayableMode"})
        EXPECT_TRUE(checked.count(name)) << name << " is a record of the app and was not found in any scene";
    std::printf("%zu records, %d damaged files\n", checked.size(), cases);
}
