// The scene manager's states by name, for test and run messages. Stateless.
#pragma once
#include "game/scene/SceneManager.h"

inline const char* SceneName(SceneState state) {
  switch (state) {
    case SceneState::Title: return "title";
    case SceneState::Battle: return "battle";
    case SceneState::Clear: return "clear";
    case SceneState::Failure: return "failure";
  }
  return "?";
}
