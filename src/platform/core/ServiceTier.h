// The teardown order of the engine's services (Engine::Service<T>()).
#pragma once

namespace eng {

/// The engine's services, in the order they are torn down when the engine
/// goes (after its scenes, whose components may still use any of them).
/// Every service class states its place with
///   static constexpr eng::ServiceTier kServiceTier = eng::ServiceTier::...;
/// Within one tier, the newest service goes first.
enum class ServiceTier {
  GameState,    ///< the game's scene-spanning state and list assets: pictures, events, handles
  Ads,          ///< the simulated ad network (its full-screen ad, its frame hook)
  Ui,           ///< the UI event system
  Animation,    ///< animators
  Physics,      ///< the trigger world
  Render,       ///< the render system and its device
  Audio,        ///< the mixer's voices and the log of what was played
  Diagnostics,  ///< probes, last: anything may still unregister from them
};

}  // namespace eng
