// The game world and the scenario runner the kitchen's tests are built on serve the
// bathroom's as well; each test folder is its own program, so they are compiled in here too.
#include "tests/kitchen/GameWorld.cpp"
#include "tests/kitchen/ScenarioTrace.cpp"
