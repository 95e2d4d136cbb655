// Time of the first place search after start (opening the atlas file and
// inflating the blocks the search needs), and of 10,000 searches for the
// names of places drawn at random from the atlas.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "places/atlas.h"
#include "places/data_files.h"

namespace {

void firstSearchAfterStart(benchmark::State& state) {
    const std::string path = vimora::dataFilePath("places.gz");
    for (auto _ : state) {
        std::string problem;
        std::unique_ptr<vimora::Atlas> atlas = vimora::Atlas::open(path, problem);
        if (!atlas) {
            state.SkipWithError(problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(atlas->search("Goshen, NY", 15));
    }
}
BENCHMARK(firstSearchAfterStart)->Unit(benchmark::kMillisecond);

void tenThousandSearches(benchmark::State& state) {
    std::string problem;
    std::unique_ptr<vimora::Atlas> atlas = vimora::Atlas::open(vimora::dataFilePath("places.gz"), problem);
    if (!atlas) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::mt19937 draw(12);
    std::uniform_int_distribution<std::size_t> rank(0, atlas->placeCount() - 1);
    std::vector<std::string> names;
    for (int k = 0; k < 10000; ++k) names.push_back(atlas->placeAt(rank(draw))->name);
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(atlas->search(name, 15));
}
BENCHMARK(tenThousandSearches)->Unit(benchmark::kMillisecond);

}  // namespace
