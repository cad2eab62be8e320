// Scenes: a named set of root objects built by a registered builder, and the
// scene manager that loads them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false) : name_(std::move(name)), persistent_(persistent) {}
  const std::string& name() const { return name_; }
  bool persistent() const { return persistent_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  /// Root object by name (inactive ones too), or null.
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Engine;
  void AddRoot(std::shared_ptr<GameObject> root);
  std::string name_;
  bool persistent_;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

/// Builds a scene's objects. Objects created with a null parent while it
/// runs become roots of the scene being built.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  static void Register(const std::string& name, SceneBuilder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();

  /// Replaces the active scene at the end of this frame; survivors stay.
  /// An empty or unknown name changes nothing: returns false, logs the reason
  /// and, when `error` is given, stores the message there.
  static bool LoadScene(const std::string& name, std::string* error = nullptr);
  /// Loads in the background: the switch happens a few frames later.
  static bool LoadSceneAsync(const std::string& name, std::string* error = nullptr);
  /// Name of the active scene ("" before the first load).
  static std::string ActiveSceneName();
  static Scene* ActiveScene();
  /// The scene of objects kept alive across loads.
  static Scene* PersistentScene();
  /// True while a load has been asked for and not yet happened.
  static bool IsLoadPending();
};

}  // namespace eng
