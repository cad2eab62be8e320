/*
 * Advances the game one frame at a time: input, fixed steps, component callbacks, routines and
 * phase hooks run in a set order, and scheduled destruction, scene changes and list compaction
 * wait for the end. Walks over components and routines go by index up to the size at their start,
 * and dead entries keep their place until compaction, so callbacks may add or remove while a walk
 * is under way. A routine moves between RequestWait, which parks it, and ResumeWaiting, which
 * hands it back to Drive. The static facades at the end reach the engine through one current
 * pointer.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/FreeMemory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {

namespace {
// Does not own the engine. The constructor points it at the newest engine, and the destructor
// moves it on.
Engine* gCurrent = nullptr;
}

Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
  active_ = std::make_unique<Scene>("");
  gCurrent = this;
}

Engine::~Engine() {
  // While it goes, this engine is the current one: the OnDestroy of its
  // components and its services' teardown reach its own services, never
  // those of an engine made after it.
  Engine* previous = gCurrent;
  gCurrent = this;
  // Routines first (their frames may refer to objects), then the scenes with
  // their OnDisable/OnDestroy, then the services the components used.
  for (auto& r : routines_) {
    r->stopped = true;
    FinishRoutine(*r);
  }
  routines_.clear();
  // Both scenes stay in their members while they unload, so OnDisable and OnDestroy can still
  // reach them; they are released only after the last flush.
  if (active_) UnloadScene(*active_);
  if (persistent_) UnloadScene(*persistent_);
  FlushDestroys();
  active_.reset();
  persistent_.reset();
  hooks_.clear();
  // By tier (ServiceTier), newest first within a tier. The services not yet
  // torn down stay reachable meanwhile; one made while another goes joins
  // the queue.
  while (!serviceOrder_.empty()) {
    size_t next = 0;
    // The "<=" lets a later entry win among equals. Tiers 1, 0, 0 go in the order index 2, index
    // 1, index 0.
    for (size_t i = 1; i < serviceOrder_.size(); ++i)
      if (serviceOrder_[i].tier <= serviceOrder_[next].tier) next = i;
    // The service leaves both lists before reset() drops this reference, so its destructor can
    // look up or add services without meeting itself or a half-finished erase.
    std::shared_ptr<void> going = std::move(serviceOrder_[next].service);
    serviceOrder_.erase(serviceOrder_.begin() + static_cast<std::ptrdiff_t>(next));
    std::erase_if(services_, [&](const auto& entry) { return entry.second == going; });
    going.reset();
  }
  // If another engine was current, it becomes current again; if this one was, there is none
  // afterwards.
  gCurrent = previous == this ? nullptr : previous;
}

Engine* Engine::Current() { return gCurrent; }

Engine& Engine::Get() {
  // The assert vanishes under NDEBUG, so callers that may run without an engine must use Current()
  // and test it.
  assert(gCurrent && "no engine");
  return *gCurrent;
}

// --- Running ---------------------------------------------------------------

bool Engine::Boot(const std::string& firstScene) {
  // Checked first because BuildScene looks the builder up with [], which would add an empty entry
  // for an unknown name. Unlike RequestLoad, Boot builds at once.
  if (!IsSceneRegistered(firstScene)) {
    Log::Error("Boot: no scene named '" + firstScene + "'");
    return false;
  }
  BuildScene(firstScene);
  return true;
}

void Engine::Step(double seconds) { StepNanos(SecondsToNanos(seconds)); }

template <class F>
void Engine::ForEachComponent(F&& f) {
  // Components added while walking are not visited this time.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    // Read by index each time, since a callback may register components and make the vector
    // reallocate. Destroyed components leave a null in their slot, so the positions of the others
    // hold.
    Component* c = components_[i];
    if (c && !c->destroyed_) f(c);
  }
}

void Engine::StepNanos(int64_t nanos) {
  if (nanos < 0) nanos = 0;
  // Frame number and time move before any callback, so a wait requested last frame already counts
  // as a frame old.
  ++frame_;
  timeNanos_ += nanos;
  deltaTime_ = static_cast<float>(static_cast<double>(nanos) / 1e9);

  // Input.
  frameEvents_.swap(queuedEvents_);
  // After the swap this holds the previous frame's events, which are dropped. Input pushed by
  // callbacks from here on belongs to the next frame.
  queuedEvents_.clear();
  for (auto& e : frameEvents_) {
    if (e.type == InputEvent::Type::PointerDown) pointerHeld_ = true;
    if (e.type == InputEvent::Type::PointerUp) pointerHeld_ = false;
    if (e.type != InputEvent::Type::KeyDown && e.type != InputEvent::Type::Text) pointer_ = e.position;
  }
  RunHooks(EnginePhase::Input);

  // Fixed steps.
  fixedAccumulator_ += nanos;
  // Time short of a whole step is carried over. With a step of 20 ms, for example, a 50 ms frame
  // runs two steps and leaves 10 ms for later.
  while (fixedAccumulator_ >= kFixedStepNanos) {
    fixedAccumulator_ -= kFixedStepNanos;
    RunFixedStep();
  }

  RunHooks(EnginePhase::UI);

  // Start of new components, then Update.
  ForEachComponent([](Component* c) {
    // Start has its own pass, so the Starts of this pass are done before the first Update of the
    // frame. A component that is inactive now keeps started_ false and is tried again next frame.
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  });
  ForEachComponent([](Component* c) {
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
  });

  // Both kinds resume between Update and LateUpdate. A routine that waits again here records the
  // current frame, so neither call resumes it a second time this frame.
  ResumeWaiting(WaitKind::NextFrame);
  ResumeWaiting(WaitKind::Seconds);
  RunHooks(EnginePhase::Animation);
  ForEachComponent([](Component* c) {
    if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  });

  if (renderEveryFrame_ || renderRequested_) {
    // Cleared before the hooks run, so a request made while rendering holds for the next frame.
    renderRequested_ = false;
    RunHooks(EnginePhase::Render);
  }
  ResumeWaiting(WaitKind::EndOfFrame);
  RunHooks(EnginePhase::EndOfFrame);

  // Destroys come before the load, so scheduled objects last through the frame's callbacks.
  // Compaction comes last, when no walk of this step still relies on the old indices.
  FlushDestroys();
  ProcessPendingLoad();
  CompactRoutines();
  CompactComponents();
}

void Engine::RunFixedStep() {
  inFixedStep_ = true;
  // Code that reads the delta time during a fixed step gets the step's length; the frame's own
  // value returns before Update.
  float saved = deltaTime_;
  deltaTime_ = static_cast<float>(kFixedStepNanos / 1e9);
  ForEachComponent([](Component* c) {
    if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
  });
  // A wait for the next physics step asked for by the step's own trigger
  // callbacks is for the next step, not this one.
  const uint64_t requestedBeforePhysics = waitSerial_;
  RunHooks(EnginePhase::Physics);
  ResumeWaiting(WaitKind::PhysicsStep, requestedBeforePhysics);
  deltaTime_ = saved;
  inFixedStep_ = false;
}

void Engine::PushInput(InputEvent e) { queuedEvents_.push_back(std::move(e)); }

bool Engine::KeyDownThisFrame(Key k) const {
  for (auto& e : frameEvents_)
    if (e.type == InputEvent::Type::KeyDown && e.key == k) return true;
  return false;
}

bool Engine::ConsumeKeyDown(Key k) {
  // Drops every press of the key from this frame's events, so later queries this frame do not see
  // it. It changes the vector behind frameEvents(), so it must not be called while walking that.
  return std::erase_if(frameEvents_,
                       [k](const InputEvent& e) { return e.type == InputEvent::Type::KeyDown && e.key == k; }) > 0;
}

void Engine::NotifyPause(bool paused) {
  ForEachComponent([&](Component* c) {
    // started_ is not tested, so a component can get this call before its Start.
    if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  });
}

void Engine::NotifyFocus(bool focused) {
  ForEachComponent([&](Component* c) {
    if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
  });
}

// --- Hooks -------------------------------------------------------------------

int Engine::AddHook(EnginePhase phase, Hook hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void Engine::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void Engine::RunHooks(EnginePhase phase) {
  // Works on a copy, so hooks may add or remove hooks. Such changes count from the next run: a
  // hook removed midway still gets its turn in this one.
  auto snapshot = hooks_;
  for (auto& h : snapshot)
    if (h.phase == phase && h.hook) h.hook();
}

// --- Components and destruction ---------------------------------------------

void Engine::RegisterComponent(Component* c) {
  // The index lets destruction clear the slot without a search; CompactComponents renews it
  // whenever entries move.
  c->registryIndex_ = static_cast<int>(components_.size());
  components_.push_back(c);
}

size_t Engine::componentCount() const { return components_.size() - nullComponents_; }

void Engine::CompactComponents() {
  // Waits for 64 empty slots or a quarter of the list. With 100 slots, 24 empty ones are left (96
  // < 100) and 25 start the compaction.
  if (nullComponents_ < 64 && nullComponents_ * 4 < components_.size()) return;
  size_t w = 0;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]) {
      components_[i]->registryIndex_ = static_cast<int>(w);
      // w never passes i, so entries slide down in place and keep their order, which is also the
      // order of the callbacks.
      components_[w++] = components_[i];
    }
  components_.resize(w);
  nullComponents_ = 0;
}

void Engine::ScheduleDestroy(GameObject* g) { destroyObjects_.emplace_back(g); }
void Engine::ScheduleDestroy(Component* c) { destroyComponents_.emplace_back(c); }

void Engine::FlushDestroys() {
  // Destroy callbacks may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved out first, so a callback can schedule more without disturbing this loop;
    // the outer loop picks those up. In each round, components go before objects.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& r : comps)
      if (auto* c = r.Get()) DestroyComponentNow(c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& r : objs)
      if (auto* g = r.Get()) DestroyObjectNow(g);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  GameObject* g = c->gameObject_;
  if (c->enableCalled_) {
    // Cleared before the callback, so OnDisable is not called again for the same OnEnable if the
    // callback leads back here.
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  ++GameObject::hierarchyVersion_;
  StopRoutinesOf(c);
  if (c->registryIndex_ >= 0 && static_cast<size_t>(c->registryIndex_) < components_.size() &&
      components_[static_cast<size_t>(c->registryIndex_)] == c) {
    components_[static_cast<size_t>(c->registryIndex_)] = nullptr;
    ++nullComponents_;
  }
  if (g) {
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->components_[i].get() == c) {
        auto keep = g->components_[i];  // freed when this function returns
        g->components_.erase(g->components_.begin() + static_cast<long>(i));
        // cloners_ runs parallel to components_, so both must lose the same index.
        g->cloners_.erase(g->cloners_.begin() + static_cast<long>(i));
        break;
      }
  }
}

void Engine::DestroyObjectNow(GameObject* root) {
  if (root->destroyed_) return;
  // Collect the tree, then disable, destroy and detach it.
  std::vector<std::shared_ptr<GameObject>> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // These references keep the objects alive until the function returns, although the tree is
    // taken apart below.
    tree.push_back(std::static_pointer_cast<GameObject>(g->shared_from_this()));
    // Pushed in reverse so that the first child is popped first. A root with children A and B,
    // where A has a child C, is collected as root, A, C, B.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  // The whole tree is disabled before its first OnDestroy. The size is read again on each pass
  // because OnDisable may change the list.
  for (auto& g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      auto c = g->components_[i];
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  for (auto& g : tree) {
    // A copy, so OnDestroy may change the object's own list while this loop runs.
    auto comps = g->components_;
    for (auto& c : comps) {
      if (c->destroyed_) continue;
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      StopRoutinesOf(c.get());
      if (c->registryIndex_ >= 0 && static_cast<size_t>(c->registryIndex_) < components_.size() &&
          components_[static_cast<size_t>(c->registryIndex_)] == c.get()) {
        components_[static_cast<size_t>(c->registryIndex_)] = nullptr;
        ++nullComponents_;
      }
    }
    g->destroyed_ = true;
  }
  ++GameObject::hierarchyVersion_;
  root->DetachFromParent();
  // Break the tree's ownership so every handle reads null from now on.
  for (auto& g : tree) {
    g->children_.clear();
    g->components_.clear();
  }
}

void Engine::MoveToPersistent(GameObject* root) {
  if (root->scene_ == persistent_.get()) return;
  // Between the two scenes, `keep` is what holds the object.
  auto keep = root->DetachFromParent();
  if (keep) persistent_->AddRoot(std::move(keep));
}

// --- Scenes ------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

std::vector<std::string> Engine::RegisteredScenes() const {
  std::vector<std::string> out;
  for (auto& [n, b] : builders_) out.push_back(n);
  return out;
}

bool Engine::RequestLoad(const std::string& name, bool async, std::string* error) {
  std::string message;
  if (name.empty())
    message = "Scene name is empty";
  else if (!IsSceneRegistered(name))
    message = "Scene '" + name + "' couldn't be loaded because it is not a scene of the game";
  if (!message.empty()) {
    Log::Warning(message);
    if (error) *error = message;
    return false;
  }
  // Only notes the wish; the scene changes at the end of a frame. A later valid request replaces
  // this one along with its countdown, while a refused one leaves it alone.
  pendingLoad_ = PendingLoad{name, async ? kAsyncLoadFrames : 0};
  return true;
}

Scene* Engine::TargetScene() const { return building_ ? building_ : active_.get(); }

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

void Engine::UnloadScene(Scene& scene) {
  // A copy, because each destroyed root detaches itself from the scene's list.
  auto roots = scene.roots_;
  for (auto& r : roots) DestroyObjectNow(r.get());
  FlushDestroys();
}

void Engine::BuildScene(const std::string& name) {
  if (active_) {
    // The old scene is torn down completely before the new one exists, so its OnDestroy callbacks
    // still find it active.
    UnloadScene(*active_);
    GiveBackFreeMemory();  // the scene's objects and the pictures only it held are gone
  }
  active_ = std::make_unique<Scene>(name);
  building_ = active_.get();
  try {
    builders_[name](*active_);
  } catch (const std::exception& e) {
    // The exception stops here: the partly built scene stays active and the failure is kept for
    // TakeFault().
    building_ = nullptr;
    ReportFault("Scene '" + name + "' failed to build: " + e.what());
  }
  building_ = nullptr;
}

void Engine::ReportFault(std::string what) {
  Log::Error(what);
  // Keeps the first fault until it is taken; later ones are only logged.
  if (!fault_) fault_ = std::move(what);
}

std::optional<std::string> Engine::TakeFault() { return std::exchange(fault_, std::nullopt); }

void Engine::ProcessPendingLoad() {
  if (!pendingLoad_) return;
  // With a count of 2, the ends of two frames only count down and the third one goes on to load.
  if (pendingLoad_->framesLeft > 0) {
    --pendingLoad_->framesLeft;
    return;
  }
  if (sceneGate_ && !sceneGate_(pendingLoad_->name)) return;  // asked again next frame
  std::string name = pendingLoad_->name;
  // Cleared before building, so a load requested by the old scene's teardown or by the new builder
  // stays pending.
  pendingLoad_.reset();
  BuildScene(name);
}

// --- Routines --------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->root = routine.Release();
  if (!state->root) return {};
  state->root.promise().state = state.get();
  state->owner = owner;
  state->next = state->root;
  // Listed before its first run, so StopRoutinesOf finds it even if that run destroys its owner.
  routines_.push_back(state);
  Drive(state);
  return RoutineHandle(state);
}

void Engine::Drive(const std::shared_ptr<RoutineState>& state) {
  // Marks the frame as executing. FinishRoutine leaves it alone meanwhile, since a coroutine may
  // be destroyed only while suspended.
  state->running = true;
  // Chains of children that start or finish at once run here, one after the
  // other, never as nested resumes.
  while (state->next && !state->stopped && !state->done) {
    auto h = state->next;
    // Taken out before the resume, so whatever is in next afterwards was put there by the routine.
    // After RequestWait it is empty, which ends the loop.
    state->next = {};
    state->wait = WaitKind::None;
    h.resume();
  }
  state->running = false;
  if (state->stopped || state->done) FinishRoutine(*state);
}

void Engine::FinishRoutine(RoutineState& state) {
  if (state.running) return;  // finished by the driver when it returns
  state.done = true;
  state.wait = WaitKind::None;
  if (state.root) {
    auto root = state.root;
    // Cleared before destroy(), so if the frame's destructors stop this routine again, the handle
    // is not destroyed twice.
    state.root = {};
    root.destroy();
  }
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& state) {
  // A routine that stops itself is still running: only the flag is set here, and Drive finishes it
  // once it suspends.
  state->stopped = true;
  FinishRoutine(*state);
}

void Engine::StopRoutinesOf(Component* owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    // The copy keeps the state alive, and the index stays usable if a frame's destructors start
    // new routines.
    auto s = routines_[i];
    if (s->owner == owner && !s->done) {
      s->stopped = true;
      FinishRoutine(*s);
    }
  }
}

void Engine::RequestWait(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, float seconds) {
  if (!state) return;
  state->next = {};
  state->wait = kind;
  state->requestFrame = frame_;
  // One counter serves all kinds of wait, so ResumeWaiting can tell older requests from those made
  // during its own phase.
  state->requestSerial = ++waitSerial_;
  state->targetNanos = timeNanos_ + SecondsToNanos(seconds);
  // The leaf is the innermost routine; the scheduler resumes it later.
  state->next = {};
  state->leaf = leaf;
}

void Engine::ResumeWaiting(WaitKind kind, uint64_t serialLimit) {
  // Only waits requested before this phase began are looked at.
  serialLimit = std::min(serialLimit, waitSerial_);
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = routines_[i];
    if (s->done || s->stopped || s->wait != kind || s->requestSerial > serialLimit) continue;
    bool ready = false;
    switch (kind) {
      // Needs a later frame as well as the time, so a wait of zero seconds asked for in Update
      // resumes next frame, not in this one.
      case WaitKind::Seconds: ready = frame_ > s->requestFrame && timeNanos_ >= s->targetNanos; break;
      case WaitKind::NextFrame: ready = frame_ > s->requestFrame; break;
      // Can be met in the frame of the request: the limit above already leaves out waits made
      // during this phase.
      case WaitKind::EndOfFrame:
      case WaitKind::PhysicsStep: ready = true; break;
      case WaitKind::None: break;
    }
    if (!ready) continue;
    s->wait = WaitKind::None;
    // The innermost routine goes on, not the root; Drive then follows whatever it puts in next.
    s->next = s->leaf;
    s->leaf = {};
    Drive(s);
  }
}

void Engine::CompactRoutines() {
  // A routine stopped while it runs is not done yet, so it stays listed until Drive has finished
  // it.
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done && !s->running; });
}

// --- Static facades ----------------------------------------------------------

double Time::time() { return Engine::Current() ? Engine::Current()->time() : 0.0; }
int64_t Time::Nanos() { return Engine::Current() ? Engine::Current()->timeNanos() : 0; }
float Time::deltaTime() { return Engine::Current() ? Engine::Current()->deltaTime() : 0.f; }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::kFixedStepNanos / 1e9); }
uint64_t Time::frameCount() { return Engine::Current() ? Engine::Current()->frameCount() : 0; }

bool Input::GetKeyDown(Key key) { return Engine::Current() && Engine::Current()->KeyDownThisFrame(key); }
Vec2 Input::PointerPosition() { return Engine::Current() ? Engine::Current()->pointerPosition() : Vec2{}; }
bool Input::PointerHeld() { return Engine::Current() && Engine::Current()->pointerHeld(); }
const std::vector<InputEvent>& Input::FrameEvents() {
  // Static, so the returned reference stays valid when there is no engine.
  static const std::vector<InputEvent> none;
  return Engine::Current() ? Engine::Current()->frameEvents() : none;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  // Goes through Get(), so it needs a living engine, as do the other SceneManager calls except
  // ActiveSceneName, which gives an empty name without one.
  Engine::Get().RegisterScene(name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) { return Engine::Get().IsSceneRegistered(name); }
std::vector<std::string> SceneManager::RegisteredNames() { return Engine::Get().RegisteredScenes(); }
bool SceneManager::LoadScene(const std::string& name, std::string* error) {
  return Engine::Get().RequestLoad(name, false, error);
}
bool SceneManager::LoadSceneAsync(const std::string& name, std::string* error) {
  return Engine::Get().RequestLoad(name, true, error);
}
std::string SceneManager::ActiveSceneName() {
  auto* s = Engine::Current() ? Engine::Current()->activeScene() : nullptr;
  return s ? s->name() : std::string();
}
Scene* SceneManager::ActiveScene() { return Engine::Get().activeScene(); }
Scene* SceneManager::PersistentScene() { return Engine::Get().persistentScene(); }
bool SceneManager::IsLoadPending() { return Engine::Get().loadPending(); }

}  // namespace eng
