// soundgen RECIPES_DIR ASSET_ROOT [STAMP_FILE]
// soundgen --balance RECIPES_DIR     prints how loud each music track is against its whole piece
// Renders every clip of the recipes into ASSET_ROOT/Sounds/<name>.wav. A WAV or OGG file placed beside the
// recipes with a clip's name is copied instead of the synthesized clip, so any sound can be replaced by hand.
#include "RecipeParser.h"
#include "Synthesizer.h"
#include "WavWriter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rewrites only when the content changed, through a temporary file, so a reader never sees half a clip.
void WriteIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // Comparing sizes first avoids reading back a file whose length already differs. A failed size
    // query yields the largest uintmax_t, which matches no clip, so the file is rewritten.
    if (fs::exists(path, error) && fs::file_size(path, error) == bytes.size() && ReadBytes(path) == bytes) {
        return;
    }
    fs::path temporary = path;
    temporary += ".tmp";
    {
        // The enclosing block closes the stream before the rename, so the temporary file is
        // flushed and released by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    fs::rename(temporary, path);
}

// One output clip, made from an effect, a music recipe or a replacement file, which wins over
// either recipe. The pointers borrow from the RecipeBook in main, so its vectors must stay
// unchanged while jobs exist.
struct Job {
    std::string name;
    const soundgen::EffectRecipe* effect = nullptr;
    const soundgen::MusicRecipe* music = nullptr;
    fs::path replacement; // a hand-made file to copy instead
};

} // namespace

// Renders each piece only for its levels and drops the clip. Levels are matched to instruments by
// index, so RenderMusic has to fill them in track order.
int PrintBalance(const fs::path& recipes) {
    soundgen::RecipeBook book = soundgen::RecipeParser::ParseFolder(recipes);
    for (const auto& music : book.music) {
        std::vector<double> levels;
        soundgen::RenderMusic(music, &levels);
        std::cout << music.name << "\n";
        for (std::size_t t = 0; t < levels.size(); ++t) {
            char line[128];
            std::snprintf(line, sizeof line, "    %-12s %6.1f dB\n", music.tracks[t].instrument.c_str(),
                          levels[t]);
            std::cout << line;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    // Tested before the normal mode, because RECIPES_DIR ASSET_ROOT also gives an argc of 3.
    if (argc == 3 && std::string(argv[1]) == "--balance") {
        try {
            return PrintBalance(argv[2]);
        } catch (const std::exception& e) {
            std::cerr << "soundgen: " << e.what() << "\n";
            return 1;
        }
    }
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: soundgen RECIPES_DIR ASSET_ROOT [STAMP_FILE] | soundgen --balance RECIPES_DIR\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path recipes = argv[1];
    const fs::path outDir = fs::path(argv[2]) / "Sounds";
    try {
        soundgen::RecipeBook book = soundgen::RecipeParser::ParseFolder(recipes);
        fs::create_directories(outDir);

        std::map<std::string, Job> jobs;
        for (const auto& effect : book.effects) {
            jobs[effect.name] = {effect.name, &effect, nullptr, {}};
        }
        for (const auto& music : book.music) {
            jobs[music.name] = {music.name, nullptr, &music, {}};
        }
        for (const auto& entry : fs::directory_iterator(recipes)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg")) {
                std::string name = entry.path().stem().string();
                // Creates the job when no recipe has this name, so a file on its own still becomes
                // a clip.
                Job& job = jobs[name];
                // door.wav and door.ogg share the stem "door", so the second one found stops the
                // run before anything is rendered.
                if (!job.replacement.empty()) {
                    throw std::runtime_error("two replacement files for '" + name + "'");
                }
                job.name = name;
                job.replacement = entry.path();
            }
        }

        // Gives the workers indexed access to the jobs. Map elements keep their addresses, and
        // nothing is inserted from here on.
        std::vector<Job*> queue;
        for (auto& [name, job] : jobs) {
            queue.push_back(&job);
        }
        std::atomic<std::size_t> next{0};
        // Sums the sizes of all finished clips, including those whose file was already up to date.
        std::atomic<std::uintmax_t> bytesWritten{0};
        std::mutex failureLock;
        std::vector<std::string> failures;
        // Each thread claims the next index from the shared counter, so no job runs twice and a
        // long piece doesn't hold up the short ones. With 3 jobs, indexes 0 to 2 are handed out
        // and a thread that draws 3 or more stops.
        auto worker = [&] {
            for (std::size_t i = next++; i < queue.size(); i = next++) {
                const Job& job = *queue[i];
                // Caught per job: an exception leaving a thread would terminate the process, and
                // this way the remaining clips are still made.
                try {
                    fs::path wav = outDir / (job.name + ".wav");
                    fs::path ogg = outDir / (job.name + ".ogg");
                    if (!job.replacement.empty()) {
                        fs::path target = outDir / (job.name + job.replacement.extension().string());
                        std::vector<std::uint8_t> bytes = ReadBytes(job.replacement);
                        WriteIfChanged(target, bytes);
                        fs::remove(target == wav ? ogg : wav); // one file per name, or the loader sees two
                        bytesWritten += bytes.size();
                        continue;
                    }
                    // A job without a replacement came from a recipe, so music is set whenever
                    // effect is null.
                    soundgen::Clip clip = job.effect != nullptr ? soundgen::RenderEffect(*job.effect)
                                                                : soundgen::RenderMusic(*job.music);
                    std::vector<std::uint8_t> bytes = soundgen::EncodeWav(clip);
                    WriteIfChanged(wav, bytes);
                    // Drops an OGG left by an earlier replacement; removing a file that isn't
                    // there is no error.
                    fs::remove(ogg);
                    bytesWritten += bytes.size();
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> hold(failureLock);
                    failures.push_back(job.name + ": " + e.what());
                }
            }
        };
        // hardware_concurrency may return 0 when it can't tell, which becomes 1 here. 16 cores are
        // capped at 8 threads, and 3 jobs then cut that to 3.
        unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        threads = std::min<unsigned>(threads, static_cast<unsigned>(queue.size()));
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back(worker);
        }
        // After the joins no worker is running, so failures can be read without the lock.
        for (std::thread& thread : pool) {
            thread.join();
        }
        if (!failures.empty()) {
            // Threads fail in no fixed order; sorting keeps the report the same from run to run.
            std::sort(failures.begin(), failures.end());
            for (const std::string& failure : failures) {
                std::cerr << "soundgen: " << failure << "\n";
            }
            return 1;
        }

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char summary[512];
        std::snprintf(summary, sizeof summary, "soundgen: %zu clips in %s (%.1f MB) in %.1f s", queue.size(),
                      outDir.string().c_str(), static_cast<double>(bytesWritten.load()) / 1e6, seconds);
        std::cout << summary << "\n";
        // Reached only when every job succeeded, so a failed run leaves an existing stamp
        // untouched.
        if (argc == 4) {
            std::ofstream stamp(argv[3], std::ios::trunc);
            stamp << summary << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
