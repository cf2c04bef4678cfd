// A keyboard profile with all ten custom colour groups of 170 keys: load, change, save, as the
// keyboard page does when the user paints a key. The baseline is JsonCpp alone parsing and
// printing the same document, so the ratio shows what the profile layer adds.

#include "profiles/KeyboardProfiledata.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Fixture {
    fs::path dir;
    fs::path factory;
    Fixture() {
        std::string tmpl = (fs::temp_directory_path() / "zv-bench-profiles.XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        factory = fs::path(ZENTROVI_SOURCE_DIR) / "DefaultData" / "keyboard.Json";
        fs::copy_file(factory, dir / "p.Json");
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Baseline_JsonParseAndPrint(benchmark::State& state) {
    std::ifstream in(fixture().factory, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (auto _ : state) {
        Json::Value v;
        Json::Reader().parse(text, v);
        std::string out = Json::StyledWriter().write(v);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Baseline_JsonParseAndPrint)->Unit(benchmark::kMillisecond);

void BM_KeyboardProfile_Load(benchmark::State& state) {
    CKeyboardProfiledata k;
    k.SetFactoryPath(fixture().factory);
    for (auto _ : state) {
        k.LoadDocument(fixture().dir / "p.Json");
        for (int g = 0; g < 10; ++g) benchmark::DoNotOptimize(k.GetCustomLightColors(g, 170));
        benchmark::DoNotOptimize(k.GetKeyList());
    }
}
BENCHMARK(BM_KeyboardProfile_Load)->Unit(benchmark::kMillisecond);

void BM_KeyboardProfile_LoadChangeSave(benchmark::State& state) {
    CKeyboardProfiledata k;
    k.SetFactoryPath(fixture().factory);
    k.SetProfilePath(fixture().dir / "p.Json");
    std::uint8_t shade = 0;
    for (auto _ : state) {
        k.LoadDocument(fixture().dir / "p.Json");
        for (int g = 0; g < 10; ++g) {
            std::vector<KeyColor> colors = k.GetCustomLightColors(g, 170);
            colors[static_cast<std::size_t>(shade) % 170].red = shade;
            k.SetCustomLightColors(colors, g);
        }
        ++shade;
        if (!k.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_KeyboardProfile_LoadChangeSave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
