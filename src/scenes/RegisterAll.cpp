/*
 * Gives the engine a table from scene name to builder function, so a scene is asked for by its
 * string and built by the matching function.
 */
#include "platform/core/Engine.h"
#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
  engine.RegisterScene("SplashScene", BuildSplashScene);
  engine.RegisterScene("HomeScene", BuildHomeScene);
  engine.RegisterScene("MakeUpSalon", BuildMakeUpSalon);
  engine.RegisterScene("DressUp", BuildDressUp);
  engine.RegisterScene("HairSalon", BuildHairSalon);
  engine.RegisterScene("HireStylist", BuildHireStylist);
  engine.RegisterScene("LikeDislikeFashionStylistChoice", BuildLikeDislike);
  engine.RegisterScene("ChooseLocation", BuildChooseLocation);
  // The shoot's RestartButton passes this same string to LoadScene, so a rename has to change both
  // places.
  engine.RegisterScene("PhotoShootingScene", BuildPhotoShootingScene);
  engine.RegisterScene("Contest", BuildContest);
  engine.RegisterScene("Album", BuildAlbum);
  engine.RegisterScene("MyLooks", BuildMyLooks);
  engine.RegisterScene("Spa", BuildSpa);
}

}  // namespace scenes
