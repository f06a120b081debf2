// Any bytes as a particle file: the reader never crashes, and what it accepts is sane: a texture name
// that stays inside the content folder, counts and sizes a system can be built from.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stage::ParticleConfig c;
    std::string why;
    if (!stage::ParticleConfig::parse(std::string(reinterpret_cast<const char*>(data), size), &c, &why)) return 0;
    if (!c.textureFile.empty() && !stage::isSafeContentName(c.textureFile)) std::abort();
    if (c.maxParticles < 0) std::abort();
    // A system from whatever was accepted runs a few steps without trouble.
    auto ps = stage::ParticleSystem::create(c);
    for (int i = 0; i < 3; ++i) ps->update(1.0f / 60);
    return 0;
}
