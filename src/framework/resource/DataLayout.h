// The layout of the run-time data tree: every folder, file name, record size
// and image size that both the game and the data generator know. The game
// reads these paths and the generator writes them, so each is spelled here
// once and a change cannot leave the two disagreeing.
//
// Promises:
// - Paths are relative to the run folder, with '/' separators, spelled with
//   exactly the case the game opens them with (the three animation record
//   folders differ in case on purpose: "ValueData.Dat" and "ValueData.dat").
// - Record sizes are in bytes of little-endian 32-bit fields.
// - Nothing here depends on the platform or on any other header of the game,
//   so the generator can include it on its own.
//
// Lifecycle: constants only; nothing to create or release.
#pragma once
#include <cstddef>

namespace data_layout {

// A path joined at compile time from a folder and a file name, so that each
// part is spelled once and the whole is still a constant. c_str() is the
// whole path, FileName() the part after the folder.
template <std::size_t N>
struct JoinedPath {
  char text[N]{};
  std::size_t nameAt = 0;
  constexpr const char* c_str() const { return text; }
  constexpr const char* FileName() const { return text + nameAt; }
};

template <std::size_t F, std::size_t N>
constexpr JoinedPath<F + N - 1> Join(const char (&folder)[F], const char (&name)[N]) {
  JoinedPath<F + N - 1> path;
  for (std::size_t i = 0; i + 1 < F; ++i) path.text[i] = folder[i];
  for (std::size_t i = 0; i < N; ++i) path.text[F - 1 + i] = name[i];
  path.nameAt = F - 1;
  return path;
}

// ---- The tree itself ----

// The folder every other path here lies in; a start without it fails.
inline constexpr char kDataFolder[] = "Data";

// ---- Menus, transitions and the cursor ----

// The title's images and the transition and cursor drawn over every scene;
// the result screens' images. The two folders differ in case on purpose.
inline constexpr char kStartSceneFolder[] = "Data/ModelTextureData/StartScene/";
inline constexpr char kClearSceneFolder[] = "Data/ModelTextureData/clearScene/";

inline constexpr auto kStartBackgroundImage = Join(kStartSceneFolder, "start.png");
inline constexpr auto kLogoImage = Join(kStartSceneFolder, "logo.png");
inline constexpr auto kStartButtonImage = Join(kStartSceneFolder, "startButton.png");
inline constexpr auto kCursorImage = Join(kStartSceneFolder, "cursor.png");
inline constexpr auto kSceneChangeImage = Join(kStartSceneFolder, "sceneChange.png");
inline constexpr auto kBlackSceneImage = Join(kStartSceneFolder, "blackScene.png");
inline constexpr auto kClearSceneImage = Join(kClearSceneFolder, "clearScene.png");
inline constexpr auto kFailureSceneImage = Join(kClearSceneFolder, "failureScene.png");
inline constexpr auto kTitleButtonImage = Join(kClearSceneFolder, "titleButton.png");

// Image sizes in pixels: the game draws each image at its size here, so an
// image of another size shows cropped or stretched. The backgrounds, the
// transition and the black screen cover the client area.
inline constexpr int kFullScreenImageWidth = 1280;
inline constexpr int kFullScreenImageHeight = 720;
inline constexpr int kLogoImageWidth = 970;
inline constexpr int kLogoImageHeight = 530;
// Both menu buttons (start and back to the title).
inline constexpr int kMenuButtonWidth = 265;
inline constexpr int kMenuButtonHeight = 112;
inline constexpr int kCursorImageWidth = 100;
inline constexpr int kCursorImageHeight = 80;

// ---- Sounds ----

// Every sound lives in one folder; the generator writes more sounds there
// than the game reads so far, and names those in its own tables.
inline constexpr char kSoundFolder[] = "Data/SoundData/";

inline constexpr auto kTitleMusic = Join(kSoundFolder, "TitleBGM.wav");
inline constexpr auto kBattleMusic = Join(kSoundFolder, "battle1BGM.wav");
inline constexpr auto kGameStartSound = Join(kSoundFolder, "gameStart.wav");
inline constexpr auto kMenuButtonSound = Join(kSoundFolder, "startButton.wav");
inline constexpr auto kSwingSound = Join(kSoundFolder, "swing.wav");
inline constexpr auto kSoloStartSound = Join(kSoundFolder, "playTheGuitarFirst.wav");
// The strike of the finishing solo, and of the solo itself.
inline constexpr auto kSoloFinishHitSound = Join(kSoundFolder, "playTheGuitar1.wav");
inline constexpr auto kSoloHitSound = Join(kSoundFolder, "playTheGuitar2.wav");

// ---- Player models and animation records ----

// The five body parts, each in a folder of its own name, and the guitar and
// the pick.
inline constexpr char kPlayerModelFolder[] = "Data/ModelTextureData/player/";
inline constexpr auto kPlayerBodyModel = Join(kPlayerModelFolder, "playerBody/playerBody.gltf");
inline constexpr auto kPlayerArmRightModel = Join(kPlayerModelFolder, "playerArmRight/playerArmRight.gltf");
inline constexpr auto kPlayerArmLeftModel = Join(kPlayerModelFolder, "playerArmLeft/playerArmLeft.gltf");
inline constexpr auto kPlayerRightLegModel = Join(kPlayerModelFolder, "playerRightLeg/playerRightLeg.gltf");
inline constexpr auto kPlayerLeftLegModel = Join(kPlayerModelFolder, "playerLeftLeg/playerLeftLeg.gltf");
inline constexpr char kGuitarModel[] = "Data/ModelTextureData/guitar/guitar.gltf";
inline constexpr char kPickModel[] = "Data/ModelTextureData/pick/pick.gltf";

// The player's own sounds: the dodge, the first frame of a dash, footsteps.
inline constexpr auto kAvoidanceSound = Join(kSoundFolder, "avoidance.wav");
inline constexpr auto kDashSound = Join(kSoundFolder, "dash.wav");
inline constexpr auto kWalkSound = Join(kSoundFolder, "walk2.wav");

// The battle's hit sounds: a landed swing, the combo step's guitar chord
// (steps 1 to 3), a hit the player takes.
inline constexpr auto kPlayerAttackSound = Join(kSoundFolder, "playerAttack.wav");
inline constexpr auto kGuitarAttack1Sound = Join(kSoundFolder, "guitarAttack.wav");
inline constexpr auto kGuitarAttack2Sound = Join(kSoundFolder, "guitarAttack2.wav");
inline constexpr auto kGuitarAttack3Sound = Join(kSoundFolder, "guitarAttack3.wav");
inline constexpr auto kEnemyAttackSound = Join(kSoundFolder, "enemyAttack.wav");

// The score's judgements.
inline constexpr auto kJudgeMissSound = Join(kSoundFolder, "judgeMiss.wav");
inline constexpr auto kJudgeGoodSound = Join(kSoundFolder, "judgeSuccess.wav");
inline constexpr auto kJudgeExcellentSound = Join(kSoundFolder, "judgeSuccess2.wav");

// The animation records. A step named like "Walk/Walk1" has its key-pose id
// as decimal text under kPoseIdFolder and its step record under
// kStepRecordFolder; an attack entry has its record under
// kAttackRecordFolder, a key pose under kKeyPoseFolder. Every record file is
// the folder, the name and kRecordExtension. The folders differ in case on
// purpose ("ValueData.Dat" and "ValueData.dat").
inline constexpr char kPoseIdFolder[] = "Data/ValueData/PlayerAnimeData/";
inline constexpr char kStepRecordFolder[] = "Data/ValueData.Dat/PlayerAnimeData/";
inline constexpr char kAttackRecordFolder[] = "Data/ValueData.dat/PlayerAttackData/";
inline constexpr char kKeyPoseFolder[] = "Data/ValueData.dat/PlayerKeyFrameData/";
inline constexpr char kRecordExtension[] = ".txt";

// Every record field is a little-endian 32-bit float.
inline constexpr std::size_t kRecordFieldBytes = 4;

// A step record: the blend rate added every frame, whether the step may be
// interrupted (non-zero: yes), the movement scale and the step's own move.
enum StepField : std::size_t { kStepBlendRate, kStepInterruptible, kStepMoveScale, kStepMoveX, kStepMoveY, kStepMoveZ,
                               kStepRecordFields };
inline constexpr std::size_t kStepRecordBytes = kStepRecordFields * kRecordFieldBytes;

// An attack record: frames before the rings are sent, reach, half-angle in
// degrees, damage (0: no attack) and the knock-back. The whole numbers are
// stored as floats and truncated toward zero.
enum AttackField : std::size_t { kAttackRingDelay, kAttackReach, kAttackHalfAngle, kAttackDamage, kAttackKnockX,
                                 kAttackKnockY, kAttackKnockZ, kAttackRecordFields };
inline constexpr std::size_t kAttackRecordBytes = kAttackRecordFields * kRecordFieldBytes;

// A key-pose record: seven parts (body, right arm, left arm, right leg, left
// leg, pick, guitar), each its position x, y, z and its angles about x, y
// and z in degrees.
inline constexpr std::size_t kKeyPoseBodyParts = 5;
inline constexpr std::size_t kKeyPoseParts = kKeyPoseBodyParts + 2;
inline constexpr std::size_t kKeyPosePartFields = 6;
inline constexpr std::size_t kKeyPoseRecordFields = kKeyPoseParts * kKeyPosePartFields;
inline constexpr std::size_t kKeyPoseRecordBytes = kKeyPoseRecordFields * kRecordFieldBytes;

// The terminal steps every clip ends with: "Finish" goes back to standing,
// "Loop" back to the clip's first step. Their key-pose ids are these.
inline constexpr char kFinishStep[] = "Finish";
inline constexpr char kLoopStep[] = "Loop";
inline constexpr int kFinishPoseId = -1;
inline constexpr int kLoopPoseId = -2;

// The key-pose records, in the order of their key-pose ids (0 to 13, then
// 100 to 109).
namespace key_pose {
inline constexpr char kStop[] = "Stop/Stop";
inline constexpr char kWalkRight[] = "Walk/WalkRight";
inline constexpr char kWalkLeft[] = "Walk/WalkLeft";
inline constexpr char kWalkStop[] = "Walk/WalkStop";
inline constexpr char kAvoidanceBack[] = "Avoidance/AvoidanceBack";
inline constexpr char kSqueeze[] = "Squeeze/Squeeze";
inline constexpr char kProne[] = "Dead/Prone";
inline constexpr char kDashRight[] = "Dash/DashRight";
inline constexpr char kDashLeft[] = "Dash/DashLeft";
inline constexpr char kDashStop[] = "Dash/DashStop";
inline constexpr char kReachOut90[] = "ReachOut/ReachOut90";
inline constexpr char kReachOut[] = "ReachOut/ReachOut";
inline constexpr char kAvoidance90[] = "Avoidance/Avoidance90";
inline constexpr char kAvoidance270[] = "Avoidance/Avoidance270";
inline constexpr char kSideSwing1[] = "SideSwing/SideSwing1";
inline constexpr char kSideSwing2[] = "SideSwing/SideSwing2";
inline constexpr char kSideSwing3[] = "SideSwing/SideSwing3";
inline constexpr char kVerticalSwing1[] = "VerticalSwing/VerticalSwing1";
inline constexpr char kVerticalSwing2[] = "VerticalSwing/VerticalSwing2";
inline constexpr char kVerticalSwing3[] = "VerticalSwing/VerticalSwing3";
inline constexpr char kKickUp1[] = "KickUp/KickUp1";
inline constexpr char kKickUp2[] = "KickUp/KickUp2";
inline constexpr char kPlayTheGuitar1[] = "PlayTheGuitar/PlayTheGuitar1";
inline constexpr char kPlayTheGuitar2[] = "PlayTheGuitar/PlayTheGuitar2";
}  // namespace key_pose

// The steps of the clips (besides the two terminal ones).
namespace step {
inline constexpr char kStand[] = "Stand/Stand";
inline constexpr char kWalk1[] = "Walk/Walk1";
inline constexpr char kWalk2[] = "Walk/Walk2";
inline constexpr char kWalk3[] = "Walk/Walk3";
inline constexpr char kAvoidance1[] = "Avoidance/Avoidance1";
inline constexpr char kAvoidance2[] = "Avoidance/Avoidance2";
inline constexpr char kAvoidance3[] = "Avoidance/Avoidance3";
inline constexpr char kAvoidance4[] = "Avoidance/Avoidance4";
inline constexpr char kAvoidance5[] = "Avoidance/Avoidance5";
inline constexpr char kDash1[] = "Dash/Dash1";
inline constexpr char kDash2[] = "Dash/Dash2";
inline constexpr char kDash3[] = "Dash/Dash3";
inline constexpr char kKnockback[] = "Knockback/Knockback";
inline constexpr char kDead1[] = "Dead/Dead1";
inline constexpr char kReachOut90[] = "PutAway/ReachOut90";
inline constexpr char kReachOut[] = "PutAway/ReachOut";
inline constexpr char kPutAway[] = "PutAway/PutAway";
inline constexpr char kPutAway90[] = "PutAway/PutAway90";
inline constexpr char kSideSwing1[] = "SideSwing/SideSwing1";
inline constexpr char kSideSwing2[] = "SideSwing/SideSwing2";
inline constexpr char kSideSwing3[] = "SideSwing/SideSwing3";
inline constexpr char kVerticalSwing1[] = "VerticalSwing/VerticalSwing1";
inline constexpr char kVerticalSwing2[] = "VerticalSwing/VerticalSwing2";
inline constexpr char kVerticalSwing3[] = "VerticalSwing/VerticalSwing3";
inline constexpr char kKickUp1[] = "KickUp/KickUp1";
inline constexpr char kKickUp2[] = "KickUp/KickUp2";
inline constexpr char kKickUp3[] = "KickUp/KickUp3";
inline constexpr char kPlayTheGuitar1[] = "PlayTheGuitar/PlayTheGuitar1";
inline constexpr char kPlayTheGuitar2[] = "PlayTheGuitar/PlayTheGuitar2";
inline constexpr char kPlayTheGuitar3[] = "PlayTheGuitar/PlayTheGuitar3";
}  // namespace step

// The attack entries.
namespace attack {
inline constexpr char kSideSwing1[] = "SideSwing/SideSwing1";
inline constexpr char kSideSwing2[] = "SideSwing/SideSwing2";
inline constexpr char kVerticalSwing1[] = "VerticalSwing/VerticalSwing1";
inline constexpr char kVerticalSwing2[] = "VerticalSwing/VerticalSwing2";
inline constexpr char kKickUp1[] = "KickUp/KickUp1";
inline constexpr char kKickUp2[] = "KickUp/KickUp2";
inline constexpr char kPlayTheGuitar1[] = "PlayTheGuitar/PlayTheGuitar1";
inline constexpr char kPlayTheGuitar2[] = "PlayTheGuitar/PlayTheGuitar2";
inline constexpr char kSoundAttack1[] = "SoundAttack/SoundAttack1";
inline constexpr char kSoundAttack2[] = "SoundAttack/SoundAttack2";
}  // namespace attack

// ---- Rhythm score ----
// The score's images, RGBA8 PNG. The game draws fixed source rectangles of
// them (the top-left width x height texels), so each file has exactly its
// size. The target circle reads the same turned half a turn (a miss draws
// its left half twice, once turned), and every ring has the target circle's
// radius and line width, so that a ring drawn at scale 1 covers it.
inline constexpr const char* kScoreTargetImage = "Data/ModelTextureData/MS/coda.png";
inline constexpr const char* kScoreTargetGlowImage = "Data/ModelTextureData/MS/codaBig.png";
inline constexpr const char* kScoreRingImage = "Data/ModelTextureData/MS/Ring.png";
inline constexpr const char* kScoreRedRingImage = "Data/ModelTextureData/MS/redRing.png";
inline constexpr const char* kScoreBlueRingImage = "Data/ModelTextureData/MS/blueRing.png";
inline constexpr const char* kScoreEffectRingImage = "Data/ModelTextureData/MS/effectRing.png";
inline constexpr const char* kScoreExcellentImage = "Data/ModelTextureData/MS/excellent.png";
inline constexpr const char* kScoreGoodImage = "Data/ModelTextureData/MS/good.png";
inline constexpr const char* kScoreMissImage = "Data/ModelTextureData/MS/miss.png";
inline constexpr const char* kScoreClickLeftImage = "Data/ModelTextureData/player/UI/clickLeft.png";
inline constexpr const char* kScoreSoloIconImage = "Data/ModelTextureData/player/UI/PTGIcon.png";
// Three white notes, tinted by whoever draws them.
inline constexpr const char* kNoteImages[3] = {"Data/ModelTextureData/effect/note/note1.png",
                                               "Data/ModelTextureData/effect/note/note2.png",
                                               "Data/ModelTextureData/effect/note/note3.png"};

// Target circle, its glow, the rings and the notes are square.
inline constexpr int kScoreCircleSize = 128;
inline constexpr int kScoreExcellentWidth = 195;
inline constexpr int kScoreGoodWidth = 110;
inline constexpr int kScoreHitWordHeight = 45;
inline constexpr int kScoreMissWidth = 100;
inline constexpr int kScoreMissHeight = 40;
inline constexpr int kScoreHintWidth = 100;
inline constexpr int kScoreHintHeight = 140;
inline constexpr int kNoteImageSize = 128;

// ---- Stage, sky and shadows ----

inline constexpr const char* kStageModel = "Data/ModelTextureData/stage1/stage1/stage1.gltf";
inline constexpr const char* kSandModel = "Data/ModelTextureData/stage1/sand/sand.gltf";
// The wall-only collision models, one per opened passage: both stoppers
// standing, the first one broken, both broken.
inline constexpr const char* kStageCollisionModels[3] = {
    "Data/ModelTextureData/stage1/stage1Coll/stage1Coll1/stage1Coll1.gltf",
    "Data/ModelTextureData/stage1/stage1Coll/stage1Coll2/stage1Coll2.gltf",
    "Data/ModelTextureData/stage1/stage1Coll/stage1Coll3/stage1Coll3.gltf"};
inline constexpr const char* kGrassImage = "Data/ModelTextureData/stage1/grass/grass.png";
inline constexpr int kGrassImageWidth = 128;
inline constexpr int kGrassImageHeight = 160;
inline constexpr const char* kStopperImage = "Data/ModelTextureData/stage1/stopper/stopper.png";
inline constexpr int kStopperImageWidth = 1120;
inline constexpr int kStopperImageHeight = 200;
inline constexpr const char* kStopperBreakImage = "Data/ModelTextureData/stage1/stopper/stopperBreak.png";
inline constexpr int kStopperBreakImageWidth = 560;
inline constexpr int kStopperBreakImageHeight = 200;
inline constexpr const char* kSkyModel = "Data/ModelTextureData/sky/sky.gltf";
// The sky sphere's radius before the game's scale of 1.5.
inline constexpr float kSkyRadius = 620.0f;
inline constexpr const char* kShadowImage = "Data/ModelTextureData/effect/shadow/shadow.png";
inline constexpr int kShadowImageSize = 128;

// ---- Battle ----

// The two end images, drawn centred over the battle at their size, and the
// combo counter: ten digits and the word beside them. The counter's units
// and tens are centred 100 pixels apart with their baselines on the word's
// (the word is drawn 110 pixels right of and 34 below the units' centre),
// so the sizes and baselines here are what lines them up.
inline constexpr char kGameFinishFolder[] = "Data/ModelTextureData/gameFinish/";
inline constexpr char kComboFolder[] = "Data/ModelTextureData/comboNum/";
inline constexpr auto kStageClearImage = Join(kGameFinishFolder, "stageClear.png");
inline constexpr auto kGameOverImage = Join(kGameFinishFolder, "gameOver.png");
inline constexpr auto kComboWordImage = Join(kComboFolder, "combo.png");
inline constexpr const char* kComboDigitImages[10] = {
    "Data/ModelTextureData/comboNum/0.png", "Data/ModelTextureData/comboNum/1.png",
    "Data/ModelTextureData/comboNum/2.png", "Data/ModelTextureData/comboNum/3.png",
    "Data/ModelTextureData/comboNum/4.png", "Data/ModelTextureData/comboNum/5.png",
    "Data/ModelTextureData/comboNum/6.png", "Data/ModelTextureData/comboNum/7.png",
    "Data/ModelTextureData/comboNum/8.png", "Data/ModelTextureData/comboNum/9.png"};
inline constexpr int kStageClearImageWidth = 670;
inline constexpr int kStageClearImageHeight = 460;
inline constexpr int kGameOverImageWidth = 650;
inline constexpr int kGameOverImageHeight = 500;
// A digit is square; its glyph is at most kComboDigitMaxWidth wide, centred,
// standing on row kComboDigitBaseline from the top.
inline constexpr int kComboDigitSize = 128;
inline constexpr int kComboDigitMaxWidth = 96;
inline constexpr int kComboDigitBaseline = 120;
// The word stands on row kComboWordBaseline and starts at least
// kComboWordMinLeft in, clear of the units digit that overlaps it.
inline constexpr int kComboWordWidth = 128;
inline constexpr int kComboWordHeight = 64;
inline constexpr int kComboWordBaseline = 54;
inline constexpr int kComboWordMinLeft = 12;

// The battle's one-shot sounds.
inline constexpr auto kSlowMotionSound = Join(kSoundFolder, "slow.wav");
inline constexpr auto kSlowMotionFinishSound = Join(kSoundFolder, "slowFinish.wav");

// ---- Player HUD ----

// The bars are full-screen images cut from the right; the stamina ring's half
// is anchored at the middle of its left edge (the ring's centre). The solo
// icon is the score's right-click hint (kScoreSoloIconImage).
inline constexpr char kHudFolder[] = "Data/ModelTextureData/player/UI/";
inline constexpr auto kHudFrameImage = Join(kHudFolder, "HPMP.png");
inline constexpr auto kHudHpImage = Join(kHudFolder, "HP.png");
inline constexpr auto kHudMpImage = Join(kHudFolder, "MP.png");
inline constexpr auto kHudTroughImage = Join(kHudFolder, "HPMPMinus.png");
inline constexpr auto kHudGlowImage = Join(kHudFolder, "MPEffect.png");
inline constexpr auto kHudRingFrameImage = Join(kHudFolder, "staminaFrame.png");
inline constexpr auto kHudRingHalfImage = Join(kHudFolder, "staminaGauge.png");
inline constexpr int kHudScreenWidth = kFullScreenImageWidth;
inline constexpr int kHudScreenHeight = kFullScreenImageHeight;
// HP point n lights column kHudHpLeftEnd + n; the bar covers these rows.
inline constexpr int kHudHpLeftEnd = 18;
inline constexpr int kHudHpTop = 56;
inline constexpr int kHudHpBottom = 88;
// MP point n lights column kHudMpLeftEnd + n.
inline constexpr int kHudMpLeftEnd = 20;
inline constexpr int kHudMpTop = 106;
inline constexpr int kHudMpBottom = 134;
inline constexpr int kHudGlowWidth = 450;
inline constexpr int kHudGlowHeight = 80;
inline constexpr int kHudRingHalfWidth = 29;
inline constexpr int kHudRingHalfHeight = 57;
inline constexpr int kHudRingFrameSize = 64;
inline constexpr float kHudRingOuterRadius = 28.0f;
inline constexpr float kHudRingInnerRadius = 21.0f;

// The stage gauge over the next stopper, and its arrows when it is clamped to
// a side. Drawn 8 units toward that side and 13 below the gauge, an arrow
// image has the gauge over its columns 8 to 136 (right arrow) or 24 to 152
// (left arrow) and its rows 11 to 43; the arrowhead lies beside it.
inline constexpr char kStageUiFolder[] = "Data/ModelTextureData/stage/";
inline constexpr auto kStageGaugeBlankImage = Join(kStageUiFolder, "stageBlank.png");
inline constexpr auto kStageGaugeBarImage = Join(kStageUiFolder, "stageGauge.png");
inline constexpr auto kStageGaugeFrameImage = Join(kStageUiFolder, "stageFrame.png");
inline constexpr auto kStageGaugeFrameWhiteImage = Join(kStageUiFolder, "stageFrameWhite.png");
inline constexpr auto kStageSignRightImage = Join(kStageUiFolder, "stageSignRight.png");
inline constexpr auto kStageSignLeftImage = Join(kStageUiFolder, "stageSignLeft.png");
inline constexpr int kStageGaugeWidth = 128;
inline constexpr int kStageGaugeHeight = 32;
inline constexpr int kStageSignWidth = 160;
inline constexpr int kStageSignHeight = 80;
inline constexpr int kStageSignGaugeLeft = 8;
inline constexpr int kStageSignLeftGaugeLeft = 24;
inline constexpr int kStageSignGaugeTop = 11;

inline constexpr auto kMpFullSound = Join(kSoundFolder, "MP.wav");
inline constexpr auto kStageGaugeSound = Join(kSoundFolder, "stageGauge.wav");
inline constexpr auto kStageGaugeMaxSound = Join(kSoundFolder, "stageGaugeMax.wav");

// ---- Enemies ----

// The three enemies that fight: bottom-centred, facing +z.
inline constexpr const char* kDoniModel = "Data/ModelTextureData/enemy/Doni-/Doni-.gltf";
inline constexpr const char* kReniModel = "Data/ModelTextureData/enemy/Reni-/Reni-.gltf";
inline constexpr const char* kBossDoniModel = "Data/ModelTextureData/enemy/BossDoni-/BossDoni-.gltf";

// The boss's beam turret and the bolt it fires.
inline constexpr const char* kSharpTurretModel = "Data/ModelTextureData/enemy/sharp/sharp.gltf";
inline constexpr const char* kSharpBeamModel = "Data/ModelTextureData/enemy/sharp/sharpBeam.gltf";

// ---- Effects ----

inline constexpr char kEffectFolder[] = "Data/ModelTextureData/effect/";
inline constexpr auto kGuitarSwingImage = Join(kEffectFolder, "guitar/guitarSwing.png");
inline constexpr auto kAvoidanceImage = Join(kEffectFolder, "player/avoidance.png");
inline constexpr auto kDashImage = Join(kEffectFolder, "player/dash.png");
inline constexpr auto kSmokeImage = Join(kEffectFolder, "player/smoke.png");
inline constexpr auto kGuitarHitRayImage = Join(kEffectFolder, "guitar/guitarHitEffect1.png");
inline constexpr auto kGuitarHitFlashImage = Join(kEffectFolder, "guitar/guitarHitEffect2.png");
inline constexpr auto kDamageImage = Join(kEffectFolder, "player/damage.png");
inline constexpr auto kSlowMotionImage = Join(kEffectFolder, "player/slowMotion.png");
inline constexpr auto kShockImage = Join(kEffectFolder, "enemy/shock.png");
inline constexpr auto kEnemyAttackSparkImage = Join(kEffectFolder, "enemy/enemyEffect.png");
inline constexpr auto kSharpSpikeImage = Join(kEffectFolder, "enemy/sharpShootEffect.png");
inline constexpr auto kSharpOrbImage = Join(kEffectFolder, "enemy/sharpOrb.png");
// The full-screen overlays cover the client area texel for texel.
inline constexpr int kOverlayWidth = kFullScreenImageWidth;
inline constexpr int kOverlayHeight = kFullScreenImageHeight;

inline constexpr auto kSoloRingModel = Join(kEffectFolder, "player/BossDamage/BossDamage.gltf");
inline constexpr auto kSoundAttackModel = Join(kEffectFolder, "guitar/playTheGuitar/playTheGuitar.gltf");
inline constexpr auto kSlashModel = Join(kEffectFolder, "enemy/slash/slash.gltf");
inline constexpr auto kEnemyRotateModel = Join(kEffectFolder, "enemy/rotate/enemyRotate.gltf");
inline constexpr auto kAttackFlashModel = Join(kEffectFolder, "guitar/attackEffect/attackEffect.gltf");

// The enemies' action sounds.
inline constexpr auto kHopSound = Join(kSoundFolder, "vesmiraMove.wav");
inline constexpr auto kLandingShockSound = Join(kSoundFolder, "vesmiraShock.wav");
inline constexpr auto kDefeatSound = Join(kSoundFolder, "vesmiraDeath.wav");
inline constexpr auto kWindSound = Join(kSoundFolder, "windOff.wav");
inline constexpr auto kSpinSound = Join(kSoundFolder, "enemyRotate.wav");
inline constexpr auto kBeamShotSound = Join(kSoundFolder, "sharpShoot.wav");
inline constexpr auto kBeamLandingSound = Join(kSoundFolder, "sharpLanding.wav");
inline constexpr auto kBeamChargeSound = Join(kSoundFolder, "sharpCharge.wav");
inline constexpr auto kBodyChargeSound = Join(kSoundFolder, "bodyAttackPowerCharge.wav");

// A stopper breaking as the player walks past it.
inline constexpr auto kStopperBreakSound = Join(kSoundFolder, "stopperBreak.wav");

}  // namespace data_layout
