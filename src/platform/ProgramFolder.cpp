#include "platform/ProgramFolder.h"

#include <SDL2/SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform {

bool EnterProgramFolder() {
  // SDL reads the executable's path from the system, so a link to it
  // resolves to the folder where the program really is.
  char* folder = SDL_GetBasePath();
  if (!folder) return false;
  const bool entered = chdir(folder) == 0;
  SDL_free(folder);
  return entered;
}

bool IsReadableFolder(const std::string& path) {
  DIR* folder = opendir(path.c_str());
  if (!folder) return false;
  closedir(folder);
  return true;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace platform
