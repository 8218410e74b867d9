#pragma once
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedBatches.h"

namespace horda {

// Draws nothing; counts what a GPU backend would submit for the 3D part.
class NullRenderer final : public Renderer {
public:
    bool draws_pixels() const override { return false; }
    void draw(const RenderFrame& frame) override;
    bool read_pixels(int&, int&, std::vector<uint8_t>&) override { return false; }

private:
    SkinnedBatches skinned_;
};

}  // namespace horda
