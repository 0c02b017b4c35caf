// The interface through which the scene manager drives the current scene, and
// through which the battle's effects read its lists.
//
// Promises:
// - The manager calls, per frame, Update, then BeginDraw, then Draw; a scene
//   it has just created gets BeginDraw and Draw before its first Update.
//   Release is called once, at shut-down, on the scene current then, before
//   the scene is deleted.
// - BeginDraw's default clears the frame to grey 0.3 and depth 1 and sets
//   the fixed menu camera (eye at (0, 0, -10) looking at the origin, 60-degree
//   perspective at 16:9) into the shared camera constants, uploaded at once.
// - A scene sets its ready-to-leave flag to ask to be left; the manager draws
//   its cursor sprite while the scene's cursor-visible flag is set (initially
//   true). Only the battle has enemies and defeat positions; the base returns
//   its own empty lists, which the caller only reads.
// - A scene reads and places the cursor only through the cursor it was handed
//   (GetCursor): the window's own in the game, the injected test cursor when
//   none was handed.
//
// Lifecycle: constructed (without arguments) by the scene manager, which
// owns it and deletes it through the virtual destructor. Right after
// constructing it, in the same frame, the manager hands it the window's
// cursor (SetCursor) and calls Init once; setting-up that needs the window
// belongs in Init. Main thread only.
#pragma once
#include <list>

#include "game/enemy/Enemy.h"
#include "platform/ClientCursor.h"
#include "platform/math/MathTypes.h"

class SceneBase {
 public:
  SceneBase() = default;
  virtual ~SceneBase();
  SceneBase(const SceneBase&) = delete;
  SceneBase& operator=(const SceneBase&) = delete;

  virtual void Init();
  virtual void Update();
  virtual void BeginDraw();
  virtual void Draw();
  virtual void Release();
  virtual bool IsCleared() const;
  virtual bool IsStopperPassed() const;
  virtual const EnemyList* GetEnemyList() const;
  virtual const std::list<Vector3>* GetDefeatPositions() const;

  void SetReadyToLeave(bool ready) { readyToLeave_ = ready; }
  bool IsReadyToLeave() const { return readyToLeave_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool IsCursorVisible() const { return cursorVisible_; }
  void SetCursor(const platform::ClientCursor& cursor) { cursor_ = cursor; }
  const platform::ClientCursor& GetCursor() const { return cursor_; }

 protected:
  // The first two steps of every begin-draw: the frame cleared to grey 0.3,
  // depth 1 and stencil 0; and the perspective every scene looks through
  // (60 degrees vertically, 16:9, near 0.01, far 1000).
  static void ClearFrame();
  static Matrix ScenePerspective();

 private:
  EnemyList enemies_;
  std::list<Vector3> defeatPositions_;
  bool readyToLeave_ = false;
  bool cursorVisible_ = true;
  platform::ClientCursor cursor_;
};
