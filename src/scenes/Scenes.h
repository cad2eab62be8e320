// The builders of the game's scenes, and their registration.
#pragma once

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace scenes {

/// The game's first scene.
inline constexpr const char* kFirstScene = "SplashScene";

/// Registers every scene of the game with `engine`.
void RegisterAll(eng::Engine& engine);

void BuildSplashScene(eng::Scene&);
void BuildHomeScene(eng::Scene&);
void BuildMakeUpSalon(eng::Scene&);
void BuildDressUp(eng::Scene&);
void BuildHairSalon(eng::Scene&);
void BuildHireStylist(eng::Scene&);
void BuildLikeDislike(eng::Scene&);
void BuildChooseLocation(eng::Scene&);
void BuildPhotoShootingScene(eng::Scene&);
void BuildContest(eng::Scene&);
void BuildAlbum(eng::Scene&);
void BuildMyLooks(eng::Scene&);
void BuildSpa(eng::Scene&);

/// Adds the scene-spanning managers of the other subsystems (sound, ads,
/// ranking) to the splash scene being built.
void AddSplashSingletons();

}  // namespace scenes
