/*
 * One call in Start initialises the shared mediation package; nothing is kept.
 */
#include "ads/Initialize_adsss.h"

#include "platform/ads/AdMediation.h"

namespace game {

void Initialize_adsss::Start() { eng::AdMediation::Current().Initialize(); }

}  // namespace game
