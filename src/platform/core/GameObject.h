// Scene objects: a name, an active flag, a place in the hierarchy, a
// Transform and components.
//
// Sections: creation and destruction; name and activity; hierarchy and
// finding; components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace eng {

class RectTransform;
class Scene;
class GameObject;

/// Maps objects and components of an instantiated original to their copies.
class ObjectRemap {
 public:
  GameObject* Map(GameObject* original) const;
  Component* Map(Component* original) const;
  template <class T>
  Ref<T> Map(const Ref<T>& ref) const {
    T* orig = ref.Get();
    if (!orig) return {};
    if constexpr (std::is_base_of_v<Component, T>)
      return Ref<T>(static_cast<T*>(Map(static_cast<Component*>(orig))));
    else
      return Ref<T>(Map(orig));
  }
  std::unordered_map<const Object*, Object*> table;
};

class GameObject final : public Object {
 public:
  // --- Creation and destruction -----------------------------------------
  /// Creates an object under `parent`, or as a root of the scene being built
  /// (or the active scene) when parent is null. Returns a pointer owned by the
  /// tree: keep a Ref<GameObject> across frames, never the pointer.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  /// Like Create, with a RectTransform (for user-interface objects).
  static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
  /// Copies `original` with its children and components under `parent`
  /// (null: as a root), keeping its local layout unless worldPositionStays.
  static GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
  /// Destroys the object (and its children) at the end of the frame.
  static void Destroy(GameObject* object);
  /// Destroys a component at the end of the frame.
  static void Destroy(Component* component);
  /// Keeps a root object (its whole tree) alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  GameObject(std::string name, bool rect);
  ~GameObject() override;

  // --- Name and activity ------------------------------------------------
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool activeSelf() const { return activeSelf_; }
  /// The object's layer, 0 to 31 (0 by default). A camera draws an object
  /// only when its culling mask holds the object's own layer (children are
  /// not affected).
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : layer > 31 ? 31 : layer; }
  /// Active self and every ancestor active.
  bool activeInHierarchy() const;
  void SetActive(bool active);
  /// Destroy() was called and the frame has not ended yet, or it is gone.
  bool IsDestroyed() const { return pendingDestroy_ || destroyed_; }
  Scene* scene() const;

  // --- Hierarchy and finding --------------------------------------------
  Transform* transform() const { return transform_; }
  /// The object's RectTransform (a user-interface object, made with
  /// CreateUI); null for a world object.
  RectTransform* rectTransform() const;
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  /// Object below this one by path: names joined by "/", a segment "#k" is
  /// the child at index k. Inactive objects are found too. Null if missing.
  GameObject* Find(std::string_view path) const;
  /// Path from the root ("Canvas/PopUps/PopUpMessage").
  std::string Path() const;
  /// First active object named `name` in the loaded scenes (a path with "/"
  /// starts at a root). Null if none.
  static GameObject* FindGlobal(std::string_view nameOrPath);
  /// Like FindGlobal, but also finds inactive objects.
  static GameObject* FindGlobalIncludingInactive(std::string_view nameOrPath);

  // --- Components ---------------------------------------------------------
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  /// First live (not destroyed) component of type T, or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object and its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  /// A number that changes whenever any object gains or loses a component
  /// or a parent, or is destroyed: what was found walking the hierarchy
  /// holds while it stays the same.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  using Cloner = std::shared_ptr<Component> (*)(const Component&);

  Component* AttachComponent(std::shared_ptr<Component> c, Cloner cloner);
  void ActivateTree();    // runs Awake/OnEnable for newly active components
  void DeactivateTree();  // runs OnDisable, stops routines
  static GameObject* CloneTree(GameObject* original, GameObject* parent, ObjectRemap& map);
  void AdoptChild(std::shared_ptr<GameObject> child);
  std::shared_ptr<GameObject> DetachFromParent();
  std::vector<std::shared_ptr<GameObject>>& SiblingList() const;
  template <class T>
  static GameObject* Make(std::string name, GameObject* parent);

  std::string name_;
  bool activeSelf_ = true;
  int layer_ = 0;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  std::vector<Cloner> cloners_;
  static inline uint64_t hierarchyVersion_ = 1;
};

// --- Template implementations ---------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>)
    cloner = [](const Component& src) -> std::shared_ptr<Component> {
      return std::make_shared<T>(static_cast<const T&>(src));
    };
  return static_cast<T*>(AttachComponent(std::move(c), cloner));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroyed_ && !c->pendingDestroy_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed_ && !c->pendingDestroy_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (auto& ch : children_)
    for (auto* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (auto* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace eng
