// Tolvaren: the process entry.
#include <clocale>

#include "app/App.h"
#include "platform/ProgramFolder.h"

int main() {
  // The data tree and the log folder lie beside the program: found from
  // whatever folder, or through whatever link, the game was started.
  platform::EnterProgramFolder();
  // Japanese texts are UTF-8 here; a machine without a Japanese locale still
  // runs the game.
  if (!std::setlocale(LC_ALL, "ja_JP.UTF-8")) std::setlocale(LC_ALL, "C.UTF-8");
  App::GetInstance().Run();
  return 0;
}
