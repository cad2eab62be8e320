// Starts the mediation package when its scene starts.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Initialize_adsss : public eng::Component {
 public:
  void Start() override;
};

}  // namespace game
