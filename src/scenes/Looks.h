// The authored starting look (assets/catalog/index.json): the default outfit
// and the starting hair, as items of the run's list assets.
#pragma once

#include "catalog/Outfit.h"

namespace scenes {

game::OutfitRef LoadDefaultOutfit();
game::DressUpItemRef LoadStartingHair();

}  // namespace scenes
