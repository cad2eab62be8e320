// Reading a model's layer holders in tests: which children are switched on,
// and items of the real catalog's lists.
#pragma once

#include <string>
#include <vector>

#include "catalog/CatalogLoader.h"
#include "platform/core/GameObject.h"

namespace testsupport {

/// The indices of the holder's children whose own active flag is set.
inline std::vector<int> ActiveLayers(const eng::GameObject* holder) {
  std::vector<int> out;
  for (int k = 0; k < holder->childCount(); ++k)
    if (holder->GetChild(k)->activeSelf()) out.push_back(k);
  return out;
}
inline std::vector<int> ActiveLayers(const eng::Ref<eng::GameObject>& holder) { return ActiveLayers(holder.Get()); }

/// Item i of the catalog list `asset` (the list the running scenes use).
inline game::DressUpItemRef CatalogItem(const std::string& asset, size_t i) {
  return game::Catalog::Current(asset)->items.at(i);
}

}  // namespace testsupport
