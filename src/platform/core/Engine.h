// The engine: owns the scenes, the component registry, the routine
// scheduler, game time and the frame loop.
//
// One frame, Step(dt):
//   input events -> fixed steps (FixedUpdate, physics hooks, physics-step
//   routines) as the accumulated time asks -> UI hooks -> Start of new
//   components -> Update -> routines (next frame, elapsed waits) -> animation
//   hooks -> LateUpdate -> render hooks (when a render is wanted) ->
//   end-of-frame routines -> deferred destroys -> pending scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/ServiceTier.h"

namespace eng {

class Component;
class GameObject;

/// Where a module hooks into the frame.
enum class EnginePhase { Input, Physics, UI, Animation, Render, EndOfFrame };

class Engine {
 public:
  static constexpr int64_t kFixedStepNanos = 20000000;  // 0.02 s
  static constexpr int kAsyncLoadFrames = 3;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that game code talks to (the most recently created one).
  static Engine* Current();
  static Engine& Get();

  // --- Running ------------------------------------------------------------
  /// Builds the first scene at once.
  bool Boot(const std::string& firstScene);
  /// Runs one frame of `seconds` game time.
  void Step(double seconds);
  void StepNanos(int64_t nanos);
  /// Queues an input event for the next frame's input phase.
  void PushInput(InputEvent e);
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  /// The app went to the background or came back; tells every component.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);

  // --- Faults ---------------------------------------------------------------
  /// A scene builder or a routine that threw: its error goes to the log and
  /// is kept here until taken (the first one of a frame; later ones are only
  /// logged). The window build plays on; the test harness takes it after
  /// every frame and fails the run at once.
  void ReportFault(std::string what);
  std::optional<std::string> TakeFault();

  // --- Rendering on demand ----------------------------------------------
  /// With true, the render hooks run every frame (a window); otherwise only
  /// in frames for which RequestRender() was called.
  void SetRenderEveryFrame(bool on) { renderEveryFrame_ = on; }
  bool renderEveryFrame() const { return renderEveryFrame_; }
  void RequestRender() { renderRequested_ = true; }

  // --- Hooks and services -----------------------------------------------
  using Hook = std::function<void()>;
  /// Registers a module's work in a phase; returns an id for RemoveHook.
  int AddHook(EnginePhase phase, Hook hook);
  void RemoveHook(int id);
  /// A per-engine service, made on first use with T(Engine&) and destroyed
  /// after the scenes when the engine goes, in the order of its
  /// T::kServiceTier (see ServiceTier).
  template <class T>
  T& Service() {
    static_assert(std::is_same_v<std::remove_cv_t<decltype(T::kServiceTier)>, ServiceTier>,
                  "a service states its teardown tier: static constexpr eng::ServiceTier kServiceTier");
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto sp = std::make_shared<T>(*this);
      serviceOrder_.push_back({T::kServiceTier, sp});
      it = services_.emplace(key, sp).first;
    }
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // --- Time -----------------------------------------------------------------
  int64_t timeNanos() const { return timeNanos_; }
  double time() const { return static_cast<double>(timeNanos_) / 1e9; }
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frame_; }

  // --- Input state of the current frame --------------------------------
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
  bool KeyDownThisFrame(Key k) const;
  /// Takes this frame's presses of `k` (in the input phase): the rest of the
  /// frame does not see them. True when there was one.
  bool ConsumeKeyDown(Key k);
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }

  // --- Scenes (SceneManager forwards here) ------------------------------
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) > 0; }
  std::vector<std::string> RegisteredScenes() const;
  bool RequestLoad(const std::string& name, bool async, std::string* error);
  Scene* activeScene() const { return active_.get(); }
  Scene* persistentScene() const { return persistent_.get(); }
  /// The scene new root objects go to: the one being built, else the active one.
  Scene* TargetScene() const;
  /// Active scene then the survivors.
  std::vector<Scene*> LoadedScenes() const;
  bool loadPending() const { return pendingLoad_.has_value(); }
  /// Asked before a requested scene is built: while it answers false (the
  /// scene's pictures have not all arrived yet, in a web page), the load
  /// stays pending and the current scene keeps running behind its curtain.
  void SetSceneGate(std::function<bool(const std::string&)> ready) { sceneGate_ = std::move(ready); }

  // --- Used by GameObject and Component ---------------------------------
  void RegisterComponent(Component* c);
  void ScheduleDestroy(GameObject* g);
  void ScheduleDestroy(Component* c);
  void MoveToPersistent(GameObject* root);
  bool awakeSuspended() const { return suspendAwake_ > 0; }
  void SuspendAwake(bool on) { suspendAwake_ += on ? 1 : -1; }
  size_t componentCount() const;

  // --- Routines -----------------------------------------------------------
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const std::shared_ptr<RoutineState>& state);
  void StopRoutinesOf(Component* owner);
  void RequestWait(RoutineState* state, std::coroutine_handle<> leaf, WaitKind kind, float seconds);
  size_t routineCount() const { return routines_.size(); }

 private:
  void RunHooks(EnginePhase phase);
  void RunFixedStep();
  /// Resumes the routines waiting for `kind` whose wait was requested before
  /// the wait numbered `serialLimit` (default: before this call).
  void ResumeWaiting(WaitKind kind, uint64_t serialLimit = UINT64_MAX);
  void Drive(const std::shared_ptr<RoutineState>& state);
  void FinishRoutine(RoutineState& state);
  void CompactRoutines();
  void FlushDestroys();
  void DestroyObjectNow(GameObject* g);
  void DestroyComponentNow(Component* c);
  void UnloadScene(Scene& scene);
  void BuildScene(const std::string& name);
  void ProcessPendingLoad();
  void CompactComponents();
  template <class F>
  void ForEachComponent(F&& f);

  struct HookEntry {
    int id;
    EnginePhase phase;
    Hook hook;
  };

  int64_t timeNanos_ = 0;
  int64_t fixedAccumulator_ = 0;
  float deltaTime_ = 0;
  uint64_t frame_ = 0;
  bool quitRequested_ = false;
  std::optional<std::string> fault_;
  bool renderEveryFrame_ = false;
  bool renderRequested_ = false;
  bool inFixedStep_ = false;

  std::vector<InputEvent> queuedEvents_, frameEvents_;
  Vec2 pointer_{};
  bool pointerHeld_ = false;

  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  struct ServiceEntry {
    ServiceTier tier;
    std::shared_ptr<void> service;
  };
  std::vector<ServiceEntry> serviceOrder_;  ///< in creation order

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  struct PendingLoad {
    std::string name;
    int framesLeft;
  };
  std::optional<PendingLoad> pendingLoad_;
  std::function<bool(const std::string&)> sceneGate_;

  std::vector<Component*> components_;
  size_t nullComponents_ = 0;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int suspendAwake_ = 0;

  std::vector<std::shared_ptr<RoutineState>> routines_;
  uint64_t waitSerial_ = 0;
};

}  // namespace eng
