// Making sprites reads only each picture's PNG header: a screen of many pictures costs file opens, not
// decodes. Target: 1,000 sprites from 1,000 different files in 20 ms or less.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Format.h"
#include "media/Texture.h"
#include "run/Director.h"
#include "scene/Sprite.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace stage;

namespace {

constexpr int kPictures = 1000;

struct PictureFolder {
    testsupport::TempDir temp{"media-bench"};
    fs::path dir = temp.path();
    PictureFolder() {
        for (int i = 0; i < kPictures; ++i) {
            Image img;
            img.width = 16 + i % 48;
            img.height = 16 + i % 32;
            img.rgba.assign(size_t(img.width) * img.height * 4, uint8_t(i));
            writePng((dir / format("DressupItem_%d_%d.png", i / 30 + 1, i % 30 + 1)).string(), img);
        }
    }
};

PictureFolder& folder() {
    static PictureFolder f;
    return f;
}

} // namespace

static void BM_ThousandSpritesFromThousandFiles(benchmark::State& state) {
    PictureFolder& f = folder();
    Director& d = Director::get();
    d.reset();
    d.textures().setSearchPath({f.dir.string()});
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i)
        names.push_back(format("DressupItem_%d_%d.png", i / 30 + 1, i % 30 + 1));
    for (auto _ : state) {
        // Every round starts cold: the purge empties the cache and setting the search path forgets where
        // pictures were found and their sizes (a purge keeps that record), so each sprite probes its file.
        d.textures().purgeAll();
        d.textures().setSearchPath({f.dir.string()});
        std::vector<std::unique_ptr<Sprite>> sprites;
        sprites.reserve(kPictures);
        for (const auto& n : names)
            sprites.push_back(Sprite::create(n));
        benchmark::DoNotOptimize(sprites.back()->contentSize());
        if (sprites.front()->texture()->isDecoded()) state.SkipWithError("a sprite decoded its picture");
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
    d.reset();
    d.textures().setSearchPath({});
}
BENCHMARK(BM_ThousandSpritesFromThousandFiles)->Unit(benchmark::kMillisecond);

// For comparison: what decoding every picture would have cost.
static void BM_DecodeThousandPictures(benchmark::State& state) {
    PictureFolder& f = folder();
    for (auto _ : state) {
        for (int i = 0; i < kPictures; ++i) {
            Image img;
            decodePng((f.dir / format("DressupItem_%d_%d.png", i / 30 + 1, i % 30 + 1)).string(), &img);
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_DecodeThousandPictures)->Unit(benchmark::kMillisecond);
