// Entry point of the makeover game.
#include "app/App.h"

int main(int argc, char** argv) { return app::Run(argc, argv); }
