// The scene in which the game is played: it builds the battle (lights,
// stage, camera, player, effect manager, sky, wave script, blob shadow), runs
// each frame of it in a fixed order, owns the enemies, counts the combo and
// draws its counter, runs the slow motion that rewards a dodge, and decides
// the end: won once the boss wave's quota is met, lost when the player's hit
// points run out.
//
// Promises:
// - The player starts at the stage's start point facing +z; the cursor
//   sprite is hidden while the battle lives.
// - The end: the stage-clear image shows on the 121st frame after the boss
//   was beaten, the game-over image on the frame the player's hit points
//   reach 0 (with the camera's rising view); 181 frames after either image
//   the battle asks to be left and the clear image goes, while the game-over
//   image of a dead player stays. A player who died at any time before the
//   switch makes the battle count as lost.
// - Slow motion runs 200 frames: the enemies at a tenth of their speed,
//   "slow.wav" (volume 2.0) on its first frame and "slowFinish.wav" (1.5) on
//   its 90th. Otherwise the enemies run at the rhythm score's time scale.
// - Removed enemies are not updated; the others get the player's body as
//   their target, or the identity once the player's hit points are below 0.
//   Only enemies with hit points left get a shadow.
// - The combo counter: every change pops in 20 frames (the old number
//   shrinks and floats 50 pixels up as the new one grows in from 50 below),
//   fading in by 0.05 a frame from a combo of 2 and out at 0; a combo of 1
//   shows nothing; a change during a pop does not restart it. A miss of the
//   rhythm score outside the solo resets the combo on the same frame. Two
//   digit places: from 100 on the tens keep the image they last had.
// - The two depth states the draw switches between are made once in Init
//   and freed with the battle, never per frame.
// - Owned objects are freed by Release or, when it never ran, by the
//   destructor; nothing is freed twice.
//
// Lifecycle: created by the scene manager, which hands it the window's
// cursor and calls Init once in the same frame (all setting up is there),
// then per frame Update, BeginDraw and Draw (BeginDraw and Draw also before
// the first Update). Needs the GPU, the shaders and the caches. Main thread
// only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "game/enemy/Enemy.h"
#include "game/scene/SceneBase.h"
#include "platform/gpu/Gpu.h"
#include "platform/math/MathTypes.h"

class BlobShadow;
class Camera;
class EffectManager;
class FwTexture;
class Player;
class PlayerAnimator;
class Quest;
class Sky;
class Stage;

class BattleScene : public SceneBase {
 public:
  static constexpr int32_t kEndCountdown = 180;
  static constexpr int32_t kClearDelay = 120;
  static constexpr int32_t kSlowMotionFrames = 200;
  static constexpr int32_t kSlowFinishFrame = 90;
  static constexpr float kSlowMotionTimeScale = 0.1f;
  // The rhythm score's judgement of a miss.
  static constexpr int32_t kMissJudgement = 3;

  BattleScene();
  ~BattleScene() override;

  void Init() override;
  void Update() override;
  void BeginDraw() override;
  void Draw() override;
  void Release() override;
  bool IsCleared() const override { return cleared; }
  bool IsStopperPassed() const override { return stopperPassed; }
  const EnemyList* GetEnemyList() const override { return &enemyList; }
  const std::list<Vector3>* GetDefeatPositions() const override { return &defeatList; }

  // The counter, inside the sprite pass.
  void DrawCombo();
  // units 0 to 9 and tens 1 to 9 pick their image, tens 0 none; any other
  // value leaves that place's image as it was.
  void SetComboDigits(int32_t units, int32_t tens);

  // The hit tests between the player and the enemies.
  void HitTestPlayerAttack();
  void HitTestEnemyAttacks();
  // The waves and their stoppers.
  void SpawnEnemy(int32_t index);
  void UpdateWave();
  void UpdateStopper();

  // The 3D listener's front for a player standing at the given point: along
  // the line from the world origin to the player.
  static Vector3 ListenerFront(const Vector3& playerPosition);

  // Seams for tests: enemies of the test's own, the boss beaten, slow
  // motion and the combo set from outside, and each sprite the battle draws
  // (texture, transform, size, colour) handed to a recorder instead of
  // drawn while one is set.
  void AddEnemyForTest(std::unique_ptr<Enemy> enemy) { enemyList.push_back(std::move(enemy)); }
  void SetBossBeatenForTest() { bossBeaten = true; }
  void SetSlowMotionForTest() { slowMotion = true; }
  void SetComboForTest(int32_t value) { combo = value; }
  // The player's swing taken as a big miss of the rhythm score, whatever
  // the score says (a real one needs a failed solo on a hit frame).
  void SetBigMissForTest(bool bigMiss) { bigMissForTest = bigMiss; }
  using SpriteRecorder = std::function<void(const FwTexture* texture, const Matrix& transform, int32_t width,
                                            int32_t height, const Vector4& colour)>;
  void SetSpriteRecorderForTest(SpriteRecorder recorder) { spriteRecorder = std::move(recorder); }

  // Read access for tests, benchmarks and diagnostics.
  Player* GetPlayer() const { return player.get(); }
  const EffectManager* GetEffectManager() const { return effectManager.get(); }
  Camera* GetCamera() const { return camera.get(); }
  Stage* GetStage() const { return stage.get(); }
  Quest* GetQuest() const { return quest.get(); }
  bool IsClearShown() const { return clearShown; }
  bool IsGameOver() const { return gameOver; }
  bool IsBossBeaten() const { return bossBeaten; }
  bool IsStopperOpen() const { return stopperOpen; }
  int32_t GetWaveCounter() const { return waveCounter; }
  int32_t GetKillPoints() const { return killPoints; }
  float GetTurnAssist() const { return turnAssist; }
  const std::vector<int32_t>& GetSpawnedHp() const { return spawnedHp; }
  void SetKillPointsForTest(int32_t points) { killPoints = points; }
  int32_t GetClearDelay() const { return clearDelay; }
  int32_t GetEndCountdown() const { return endCountdown; }
  float GetEnemyTimeScale() const { return enemyTimeScale; }
  bool IsSlowMotion() const { return slowMotion; }
  int32_t GetSlowFrames() const { return slowFrames; }
  int32_t GetCombo() const { return combo; }
  int32_t GetShownCombo() const { return shownCombo; }
  bool IsComboPop() const { return comboPop; }
  float GetComboPopTime() const { return comboPopTime; }
  float GetComboAlpha() const { return comboAlpha; }
  const FwTexture* GetUnitsDigit() const { return unitsDigit; }
  const FwTexture* GetTensDigit() const { return tensDigit; }
  const FwTexture* GetDigitTexture(int32_t digit) const { return digitTextures[digit]; }
  const FwTexture* GetComboTexture() const { return comboTexture; }
  const FwTexture* GetStageClearTexture() const { return stageClearTexture; }
  const FwTexture* GetGameOverTexture() const { return gameOverTexture; }

 private:
  void SetUpLights();
  void LoadTextures();
  void DeleteBattle();
  void UpdateListener();
  void UpdateEnd();
  void UpdateEnemies();
  void UpdateSlowMotion();
  void UpdateComboPop();
  // Spawns every enemy of the loaded wave, in order.
  void SpawnWave();
  // The turn assist's step of the frame (toward the last surviving enemy).
  void StepTurnAssist();
  // An enemy's attack landing on the player, with its knock-back.
  void HitPlayer(const Enemy& enemy, const Vector3& knock);
  void DrawShadows();
  void DrawEndImage();
  // One count of the counter: the units and, when set, the tens digit,
  // scaled by `scale` and raised by `rise` pixels.
  void DrawComboCount(int32_t count, float scale, float rise);
  void DrawComboWord();
  void DrawSprite(const FwTexture* texture, const Matrix& transform, int32_t width, int32_t height,
                  const Vector4& colour);

  std::unique_ptr<Camera> camera;
  std::unique_ptr<Player> player;
  PlayerAnimator* animator = nullptr;
  std::unique_ptr<Quest> quest;
  EnemyList enemyList;
  std::unique_ptr<EffectManager> effectManager;
  std::unique_ptr<Sky> sky;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<BlobShadow> blobShadow;
  FwTexture* stageClearTexture = nullptr;
  FwTexture* gameOverTexture = nullptr;
  bool clearShown = false;
  bool bossBeaten = false;
  int32_t clearDelay = 0;
  bool gameOver = false;
  bool cleared = true;
  int32_t endCountdown = kEndCountdown;
  bool stopperOpen = false;
  bool advancePending = false;
  bool stopperPassed = false;
  int32_t waveCounter = 0;
  bool stopperBroken = false;
  float enemyTimeScale = 0.0f;
  bool slowMotion = false;
  bool slowSoundPlayed = false;
  bool slowFinishPlayed = false;
  int32_t slowFrames = 0;
  float turnAssist = 0.0f;
  int32_t killPoints = 0;
  std::vector<int32_t> spawnedHp;
  std::list<Vector3> defeatList;
  std::array<FwTexture*, 10> digitTextures{};
  FwTexture* unitsDigit = nullptr;
  FwTexture* tensDigit = nullptr;
  FwTexture* comboTexture = nullptr;
  bool comboPop = false;
  float comboPopTime = 1.0f;
  float comboAlpha = 0.0f;
  int32_t combo = 0;
  int32_t shownCombo = 0;

  // Shadows test depth without writing it; everything after them writes
  // depth again.
  gpu::Ref<gpu::DepthStencilState> shadowDepthState;
  gpu::Ref<gpu::DepthStencilState> depthWriteState;
  SpriteRecorder spriteRecorder;
  bool bigMissForTest = false;
};
