// Extra references to the two blend states a device output holds, so a test
// can watch them being released with the output's owner.
#pragma once
#include <gtest/gtest.h>

#include "game/instrument/GpuScoreOutput.h"

namespace scoretest {

struct SharedBlendStates {
  explicit SharedBlendStates(const GpuScoreOutput& output)
      : alpha(gpu::Ref<gpu::BlendState>::Share(output.GetBlendState(ScoreOutput::Blend::Alpha))),
        additive(gpu::Ref<gpu::BlendState>::Share(output.GetBlendState(ScoreOutput::Blend::Additive))) {}

  // Both exist and differ.
  bool Valid() const { return alpha && additive && alpha.Get() != additive.Get(); }
  // Nobody but this holder keeps them.
  bool OnlyHere() const { return alpha->RefCount() == 1u && additive->RefCount() == 1u; }

  gpu::Ref<gpu::BlendState> alpha;
  gpu::Ref<gpu::BlendState> additive;
};

}  // namespace scoretest
