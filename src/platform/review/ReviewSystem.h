#pragma once
// Steps the installed store review service once per frame, so its operations complete in the
// frame loop. Does nothing while no store is installed.
#include "platform/core/Runtime.h"

namespace Engine {

class ReviewSystem final : public FrameSystem {
 public:
  explicit ReviewSystem(Runtime& runtime);
  ~ReviewSystem() override;
  ReviewSystem(const ReviewSystem&) = delete;
  ReviewSystem& operator=(const ReviewSystem&) = delete;

  void FrameUpdate() override;

 private:
  Runtime& runtime;
};

}  // namespace Engine
