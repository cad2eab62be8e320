// Entry point of the makeover game.
#include "app/App.h"
#include "platform/core/FreeMemory.h"

int main(int argc, char** argv) {
  eng::MapPicturesOnTheirOwn();
  return app::Run(argc, argv);
}
