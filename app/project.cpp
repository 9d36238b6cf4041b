#include "app/project.h"

#include "app/genWindow.h"
#include "engine/genRandom.h"
#include "platform/platform_instance.h"

void RunEntryRoutine(const std::vector<std::string>& args) {
  // Held until the process ends; the system lets the lock go if the game dies.
  TSingleInstance instance;
  if (instance.Acquire("RVK") == TSingleInstance::TResult::Second) {
    instance.SendRaiseRequest();
    return;
  }
  RandomReseed();
  if (args.size() > 1 && args[1] == "-cr") {
    RunDisplayModeChooser();
    return;
  }
  RunMainRoutine();
}
