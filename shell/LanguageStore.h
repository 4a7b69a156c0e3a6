// LanguageStore.h — where the chosen display language lives: the gun user record's language
// id (saved at once). Before the records are loaded (the loading scene) the id is read
// straight from the save store.
#pragma once

namespace engine { class Engine; }

namespace propbox {

struct LanguageStore {
    static int Get();
    static void Set(int id);
    // The stored id without the records, for the loading scene; 0 when none is stored.
    static int ReadStored(engine::Engine& e);
    // Selects the stored language when it exists (out of range: the first).
    static void ApplyStored(engine::Engine& e);
};

}  // namespace propbox
