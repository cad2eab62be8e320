/*
 * Builds, rearranges, searches, copies and retires the object tree, and decides when components
 * get Awake, OnEnable and OnDisable. A placed object is owned by exactly one list, its parent's
 * children or its scene's roots, and moving it means detaching it from one list and handing the
 * shared pointer to the other. Creation and copying suspend Awake on the engine while they
 * assemble objects; activation then walks the tree from parent to child. Structural changes raise
 * the shared hierarchy version, so what is cached per hierarchy can be seen as stale. Destroying
 * only marks and queues; the engine finishes the job later.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"

namespace eng {

// --- ObjectRemap -------------------------------------------------------------

GameObject* ObjectRemap::Map(GameObject* original) const {
  // A reference to something outside the copied tree has no entry and comes back unchanged, so the
  // copy shares that target with the original.
  auto it = table.find(original);
  return it == table.end() ? original : static_cast<GameObject*>(it->second);
}

Component* ObjectRemap::Map(Component* original) const {
  auto it = table.find(original);
  return it == table.end() ? original : static_cast<Component*>(it->second);
}

// --- Creation ------------------------------------------------------------------

GameObject::GameObject(std::string name, bool) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

// T selects the plain or the rectangular transform. The object is finished with its transform
// before it joins a parent or scene, so nothing can find it half built.
template <class T>
GameObject* GameObject::Make(std::string name, GameObject* parent) {
  Engine& engine = Engine::Get();
  auto sp = std::make_shared<GameObject>(std::move(name), std::is_same_v<T, RectTransform>);
  GameObject* g = sp.get();
  // The transform comes first; nothing is awake yet.
  engine.SuspendAwake(true);
  g->AddComponent<T>();
  engine.SuspendAwake(false);
  if (parent) {
    parent->AdoptChild(std::move(sp));
  } else {
    Scene* s = engine.TargetScene();
    assert(s && "no scene to create objects in");
    s->AddRoot(std::move(sp));
  }
  return g;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Make<Transform>(std::move(name), parent);
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
  return Make<RectTransform>(std::move(name), parent);
}

// Takes ownership but does not remove the child from an earlier list, so a placed child must go
// through DetachFromParent first. The scene pointer is cleared because only roots carry one;
// scene() climbs to the root for it.
void GameObject::AdoptChild(std::shared_ptr<GameObject> child) {
  ++hierarchyVersion_;
  child->parent_ = this;
  child->scene_ = nullptr;
  children_.push_back(std::move(child));
}

// Keeps components_ and cloners_ parallel: entry i of one belongs to entry i of the other, which
// CloneTree relies on. The first Transform attached becomes the object's transform. While Awake is
// suspended or the object is inactive, the hooks are left to a later ActivateTree.
Component* GameObject::AttachComponent(std::shared_ptr<Component> c, Cloner cloner) {
  Engine& engine = Engine::Get();
  Component* raw = c.get();
  ++hierarchyVersion_;
  raw->gameObject_ = this;
  if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
  components_.push_back(std::move(c));
  cloners_.push_back(cloner);
  engine.RegisterComponent(raw);
  if (!engine.awakeSuspended() && activeInHierarchy()) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, deactivated the object, or already led
    // to OnEnable, so everything is tested again. The flag is set before the call so that a nested
    // activation cannot enable it twice.
    if (raw->enabled_ && !raw->destroyed_ && !raw->enableCalled_ && activeInHierarchy()) {
      raw->enableCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

// --- Activity ------------------------------------------------------------------

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough to make the object inactive; the destroyed flag is tested on
  // this object alone.
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return !destroyed_;
}

// Hooks run only when the effective state changes. Switching on a child under an inactive parent
// just stores the flag; the child wakes when the parent's ActivateTree reaches it.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was && !now) DeactivateTree();
  if (!was && now) ActivateTree();
}

void GameObject::ActivateTree() {
  if (!activeInHierarchy()) return;
  // The size is read again on every pass, because a hook may add components. Awake happens once in
  // a component's life, OnEnable once per activation.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto c = components_[i];  // keep alive while its hooks run
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && activeInHierarchy()) {
      c->enableCalled_ = true;
      c->OnEnable();
    }
  }
  // Hooks may add, remove or move children, so the loop runs over a copy that keeps them alive,
  // and skips those that have since left this parent.
  auto snapshot = children_;
  for (auto& ch : snapshot)
    if (ch->parent_ == this) ch->ActivateTree();
}

void GameObject::DeactivateTree() {
  Engine* engine = Engine::Current();
  for (size_t i = 0; i < components_.size(); ++i) {
    auto c = components_[i];
    // OnDisable answers an earlier OnEnable only, but routines are stopped for components that
    // were never enabled too.
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
    if (engine) engine->StopRoutinesOf(c.get());
  }
  auto snapshot = children_;
  for (auto& ch : snapshot)
    if (ch->parent_ == this) ch->DeactivateTree();
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

// --- Hierarchy -------------------------------------------------------------

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Returns the very list that owns this object, so a caller erasing from it must hold a shared
// pointer first. The object needs a parent or a scene.
std::vector<std::shared_ptr<GameObject>>& GameObject::SiblingList() const {
  if (parent_) return parent_->children_;
  assert(scene_);
  return scene_->roots_;
}

int GameObject::GetSiblingIndex() const {
  if (!parent_ && !scene_) return 0;
  auto& list = SiblingList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_ && !scene_) return;
  auto& list = SiblingList();
  int cur = GetSiblingIndex();
  auto keep = list[static_cast<size_t>(cur)];
  list.erase(list.begin() + cur);
  // The index counts positions after removal. With A, B, C, moving A to 2 leaves B, C, and
  // inserting at 2 gives B, C, A; 99 is clamped to the same place, and -5 puts it first.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, keep);
  // Draw order follows sibling order: what is kept per hierarchy is stale now.
  ++hierarchyVersion_;
}

// The returned pointer may be the last owner, so dropping it can end the object. It is empty when
// the object had no home.
std::shared_ptr<GameObject> GameObject::DetachFromParent() {
  if (!parent_ && !scene_) return {};
  auto& list = SiblingList();
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  std::shared_ptr<GameObject> keep;
  if (it != list.end()) {
    keep = *it;
    list.erase(it);
  }
  ++hierarchyVersion_;
  parent_ = nullptr;
  scene_ = nullptr;
  return keep;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && (newParent || scene_)) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
      return;
    }
  Vec3 worldPos = transform_->position();
  Quat worldRot = transform_->rotation();
  Vec3 worldScale = transform_->lossyScale();
  bool was = activeInHierarchy();
  // Read before detaching, which clears the scene pointer; an object moved to the top level thus
  // stays in the scene it was in.
  Scene* home = scene();
  auto keep = DetachFromParent();
  if (!keep) return;
  if (newParent) {
    newParent->AdoptChild(std::move(keep));
  } else {
    Scene* s = home ? home : Engine::Get().TargetScene();
    s->AddRoot(std::move(keep));
  }
  if (worldPositionStays) {
    transform_->SetPosition(worldPos);
    transform_->SetRotation(worldRot);
    // Local scale is world scale divided by the parent's: 2 under a parent of 4 gives 0.5. An axis
    // on which the parent's scale is 0 gets 0 instead of a division by zero.
    Vec3 ps = newParent ? newParent->transform()->lossyScale() : Vec3::One();
    transform_->SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0});
  }
  // Compared only after the pose is restored, so hooks see the final place. A move between two
  // active parents runs none.
  bool now = activeInHierarchy();
  if (was && !now) DeactivateTree();
  if (!was && now) ActivateTree();
}

// Walks one segment at a time. An empty path gives this object, empty segments are skipped, so
// "a//b" equals "a/b", and "#2" means the third child, whatever its name. Inactive children are
// found as well.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (seg.empty()) continue;
    const GameObject* next = nullptr;
    if (seg.size() > 1 && seg[0] == '#' &&
        std::all_of(seg.begin() + 1, seg.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
      // An index too large for an int names no child.
      int index = 0;
      auto [end, ec] = std::from_chars(seg.data() + 1, seg.data() + seg.size(), index);
      if (ec == std::errc() && end == seg.data() + seg.size()) next = cur->GetChild(index);
    } else {
      for (auto& ch : cur->children_)
        if (ch->name_ == seg && !ch->destroyed_) {
          next = ch.get();
          break;
        }
    }
    cur = next;
  }
  return const_cast<GameObject*>(cur);
}

// Siblings may share a name, so a path need not be unique; looking it up gives the first match.
std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

namespace {
// Searches depth first, parent before children. Without includeInactive, an inactive object hides
// its whole subtree.
GameObject* DeepFind(GameObject* g, std::string_view name, bool includeInactive) {
  if (!includeInactive && !g->activeSelf()) return nullptr;
  if (g->name() == name && !g->IsDestroyed()) return g;
  for (auto& ch : g->children())
    if (auto* f = DeepFind(ch.get(), name, includeInactive)) return f;
  return nullptr;
}

// Roots are tried first, so for a plain name a matching root wins over a deeper object in any
// loaded scene. A name with a slash gets no deep search.
GameObject* FindInScenes(std::string_view nameOrPath, bool includeInactive) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  auto scenes = engine->LoadedScenes();
  size_t slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  // A path starts at a root object.
  for (Scene* s : scenes)
    for (auto& root : s->roots()) {
      if (root->name() != first || root->IsDestroyed()) continue;
      GameObject* f = rest.empty() ? root.get() : root->Find(rest);
      if (f && (includeInactive || f->activeInHierarchy())) return f;
    }
  if (slash != std::string_view::npos) return nullptr;
  for (Scene* s : scenes)
    for (auto& root : s->roots())
      if (auto* f = DeepFind(root.get(), nameOrPath, includeInactive)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::FindGlobal(std::string_view nameOrPath) { return FindInScenes(nameOrPath, false); }
GameObject* GameObject::FindGlobalIncludingInactive(std::string_view nameOrPath) {
  return FindInScenes(nameOrPath, true);
}

// --- Instantiate, destroy, survive ------------------------------------------

GameObject* GameObject::CloneTree(GameObject* original, GameObject* parent, ObjectRemap& map) {
  // The caller must have suspended Awake; otherwise copied components would wake while their
  // references still point into the original tree.
  auto sp = std::make_shared<GameObject>(original->name_, false);
  GameObject* g = sp.get();
  g->activeSelf_ = original->activeSelf_;
  g->layer_ = original->layer_;
  if (parent)
    parent->AdoptChild(std::move(sp));
  else
    Engine::Get().TargetScene()->AddRoot(std::move(sp));
  map.table[original] = g;
  for (size_t i = 0; i < original->components_.size(); ++i) {
    auto& src = original->components_[i];
    if (src->destroyed_ || src->pendingDestroy_) continue;
    Cloner cl = original->cloners_[i];
    if (!cl) {
      Log::Warning("Instantiate: a component of '" + original->name_ + "' cannot be copied; skipped");
      continue;
    }
    auto copy = cl(*src);
    map.table[src.get()] = copy.get();
    // Passing the cloner along lets the copy itself be copied later. Attaching the copied
    // transform also sets the new object's transform_.
    g->AttachComponent(std::move(copy), cl);
  }
  auto kids = original->children_;
  for (auto& ch : kids)
    if (!ch->destroyed_) CloneTree(ch.get(), g, map);
  return g;
}

GameObject* GameObject::Instantiate(GameObject* original, GameObject* parent, bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the original is null");
    return nullptr;
  }
  Engine& engine = Engine::Get();
  Vec3 worldPos = original->transform_->position();
  Quat worldRot = original->transform_->rotation();
  ObjectRemap map;
  engine.SuspendAwake(true);
  GameObject* copy = CloneTree(original, parent, map);
  engine.SuspendAwake(false);
  // Restores position and rotation but not scale, unlike SetParent. Without the flag, the copied
  // local values apply under the new parent.
  if (worldPositionStays) {
    copy->transform_->SetPosition(worldPos);
    copy->transform_->SetRotation(worldRot);
  }
  // Runs once the whole tree is copied, since a component may refer to an object cloned after it,
  // and before activation, so Awake already sees the copy's own objects.
  for (auto& [orig, clone] : map.table)
    if (auto* c = dynamic_cast<Component*>(clone)) c->RemapReferences(map);
  copy->ActivateTree();
  return copy;
}

// The object stays in its list and usable until the engine handles the queue. The pending mark
// makes repeated calls harmless, so it is queued once.
void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyed_ || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  ++hierarchyVersion_;
  Engine::Get().ScheduleDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyed_ || component->pendingDestroy_) return;
  // SetParent and Instantiate use transform_ without a null test, so it must last as long as its
  // object.
  if (component->gameObject_ && component == component->gameObject_->transform_) {
    Log::Error("Destroy: a transform cannot be removed from its object");
    return;
  }
  component->pendingDestroy_ = true;
  ++hierarchyVersion_;
  Engine::Get().ScheduleDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  // Given a child, the whole tree under its root survives, siblings included.
  if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping '" + root->name_ + "'");
  Engine::Get().MoveToPersistent(root);
}

// --- Scene -------------------------------------------------------------------

void Scene::AddRoot(std::shared_ptr<GameObject> root) {
  // Like AdoptChild, this does not detach the object from an earlier list.
  ++GameObject::hierarchyVersion_;
  root->parent_ = nullptr;
  root->scene_ = this;
  roots_.push_back(std::move(root));
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name() == name && !r->IsDestroyed()) return r.get();
  return nullptr;
}

}  // namespace eng
