/*
 * Turns a folder of recipe files into clips found by name, and makes or frees their samples file
 * by file. Loading goes in stages: list and sort the files, parse them into jobs, render the jobs
 * on several threads when asked, then build the clips on the calling thread. The sorted order
 * decides which of two sounds with one name is kept, and the result keeps that order however the
 * threads ran. Each clip carries its recipe along, so samples that were let go can be made again.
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

// Runs work(i) for i in [0, count) on `threads` workers (0: one per core, at most 8).
template <class Work>
void Spread(size_t count, int threads, Work&& work) {
    // Workers draw the next index from one shared counter, so a thread busy with a long item holds
    // up none of the others. An exception that leaves work on a worker thread ends the program, so
    // work has to catch its own.
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t k = next++; k < count; k = next++) work(k);
    };
    // hardware_concurrency may return 0 when the number of cores is unknown; the clamp turns that
    // into 1.
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::min<int>(threads, static_cast<int>(count));
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 5 items with 8 threads allowed make 5
    // workers, 4 started here and the caller.
    for (int i = 1; i < threads; ++i) workers.emplace_back(run);
    run();
    for (std::thread& worker : workers) worker.join();
}

// The samples of one recipe; a failure is logged and gives silence.
AudioClip::Pcm RenderPcm(const synth::Recipe& recipe, const std::string& file) {
    try {
        return AudioClip::Quantise(synth::Synth::Render(recipe));
    } catch (const std::exception& error) {
        AudioLog(AudioLogLevel::Error, "sounds: " + file + ": " + recipe.name + ": " + error.what());
        return {};
    }
}

struct Job {
    std::shared_ptr<const synth::Recipe> recipe;
    std::string file;
    AudioClip::Pcm pcm;
    // Set by the worker when rendering throws; a job with text here gives no clip.
    std::string error;
};

}  // namespace

AudioClipPtr SoundSet::Find(std::string_view name) const {
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

void SoundSet::Prepare(const std::vector<std::string>& fileNames, int threads) const {
    // Plain pointers are enough, as the set's own shared pointers keep the clips alive during the
    // call.
    std::vector<const AudioClip*> missing;
    for (const std::string& name : fileNames)
        if (auto it = files.find(name); it != files.end())
            for (const AudioClipPtr& clip : it->second)
                if (!clip->Held()) missing.push_back(clip.get());
    Spread(missing.size(), threads, [&](size_t i) { missing[i]->Samples16(); });
}

size_t SoundSet::Release(const std::vector<std::string>& fileNames) const {
    size_t freed = 0;
    for (const std::string& name : fileNames)
        if (auto it = files.find(name); it != files.end())
            for (const AudioClipPtr& clip : it->second) freed += clip->Release();
    return freed;
}

size_t SoundSet::HeldBytes() const {
    size_t bytes = 0;
    for (const auto& [name, clip] : clips) bytes += clip->HeldBytes();
    return bytes;
}

SoundSet LoadSoundFolder(const std::filesystem::path& folder, int threads, bool render) {
    SoundSet set;
    auto report = [&](std::string message) {
        AudioLog(AudioLogLevel::Error, "sounds: " + message);
        set.errors.push_back(std::move(message));
    };

    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With an error_code, a folder that cannot be opened or stops being readable partway ends the
    // loop with error set, and the load then returns a set holding just that error.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        report("cannot read the sound folder " + folder.string() + ": " + error.message());
        return set;
    }
    // Directory order is unspecified; without the sort, which duplicate wins could differ between
    // machines.
    std::sort(files.begin(), files.end());

    std::vector<Job> jobs;
    std::map<std::string, std::string, std::less<>> definedIn;
    for (const std::filesystem::path& path : files) {
        const std::string fileName = path.filename().string();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests in and not text: copying an empty file sets the fail bit of text alone, so an
        // empty file still reaches the parser.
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
            jobs.push_back({std::make_shared<const synth::Recipe>(std::move(recipe)), fileName, {}, {}});
        }
    }

    if (render) {
        // The longest jobs go first so that they do not finish last on a busy worker.
        std::vector<size_t> order(jobs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Only the indices move, so jobs stays in file order for the clips built below. If jobs 1
        // and 3 of four are music, the order is 1, 3, 0, 2.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return jobs[a].recipe->music.has_value() > jobs[b].recipe->music.has_value();
        });
        Spread(order.size(), threads, [&](size_t k) {
            Job& job = jobs[order[k]];
            try {
                job.pcm = AudioClip::Quantise(synth::Synth::Render(*job.recipe));
            } catch (const std::exception& e) {
                // Kept in the job because report appends to an error list that has no lock, while
                // each worker writes to its own job alone.
                job.error = job.file + ": " + job.recipe->name + ": " + e.what();
            }
        });
    }
    for (Job& job : jobs) {
        if (!job.error.empty()) {
            report(std::move(job.error));
            continue;
        }
        // The clip makes its samples again from its recipe whenever they were let go.
        auto again = [recipe = job.recipe, file = job.file] { return RenderPcm(*recipe, file); };
        auto clip = render ? std::make_shared<const AudioClip>(job.recipe->name, std::move(again), std::move(job.pcm))
                           : std::make_shared<const AudioClip>(job.recipe->name, std::move(again));
        // Copied before the next line moves clip away; the other way round, the file's list would
        // get an empty pointer.
        set.files[job.file].push_back(clip);
        set.clips.emplace(job.recipe->name, std::move(clip));
    }
    return set;
}

}  // namespace engine
