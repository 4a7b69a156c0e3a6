/*
 * Turns a folder of recipe files into finished clips in two phases. The calling thread first reads
 * and parses the files in sorted order and builds one job per distinct sound name. Worker threads
 * then render the jobs, and the calling thread gathers clips and errors once they have joined. A
 * worker writes only to the job it has claimed, so the job list needs no lock.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/SoundRecipes.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

struct Job {
    synth::Recipe recipe;
    std::string file;
    AudioClipPtr clip;
    std::string error;
};

void RenderAll(std::vector<Job>& jobs, int threads) {
    // The longest jobs go first so that they do not finish last on a busy worker.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // True ranks above false, so recipes with music come first; the stable sort keeps the given
    // order inside both groups.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return jobs[a].recipe.music.has_value() > jobs[b].recipe.music.has_value();
    });
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker.
        for (size_t k = next++; k < order.size(); k = next++) {
            Job& job = jobs[order[k]];
            // An exception leaving a worker thread would end the program, so it is kept as text.
            try {
                job.clip = synth::Synth::RenderClip(job.recipe);
            } catch (const std::exception& error) {
                job.error = job.file + ": " + job.recipe.name + ": " + error.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::min<int>(threads, static_cast<int>(jobs.size()));
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread works too: 4 threads means 3 workers plus
    // this one.
    for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
}

}  // namespace

AudioClipPtr SoundSet::Find(std::string_view name) const {
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

SoundSet LoadSoundFolder(const std::filesystem::path& folder, int threads) {
    SoundSet set;
    auto report = [&](std::string message) {
        AudioLog(AudioLogLevel::Error, "sounds: " + message);
        set.errors.push_back(std::move(message));
    };

    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        report("cannot read the sound folder " + folder.string() + ": " + error.message());
        return set;
    }
    // Directory order is unspecified, so sorting decides which file holds the first definition of
    // a name.
    std::sort(files.begin(), files.end());

    std::vector<Job> jobs;
    std::map<std::string, std::string, std::less<>> definedIn;
    for (const std::filesystem::path& path : files) {
        const std::string fileName = path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            report(fileName + ": cannot be read");
            continue;
        }
        synth::ParsedSounds parsed = synth::ParseSoundFile(text.str(), fileName);
        for (std::string& message : parsed.errors) report(std::move(message));
        for (synth::Recipe& recipe : parsed.recipes) {
            const auto [it, added] = definedIn.emplace(recipe.name, fileName);
            if (!added) {
                report(fileName + ": " + recipe.name + ": already defined in " + it->second + " (this one is skipped)");
                continue;
            }
            jobs.push_back({std::move(recipe), fileName, nullptr, {}});
        }
    }

    RenderAll(jobs, threads);
    // Gathering in job order keeps the error order independent of which worker finished first.
    for (Job& job : jobs) {
        if (job.clip) set.clips.emplace(job.recipe.name, std::move(job.clip));
        else report(std::move(job.error));
    }
    return set;
}

}  // namespace engine
