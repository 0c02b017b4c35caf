// Key poses: how a pose record becomes seven matrices, and what a damaged or
// missing record gives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/player/AnimTestData.h"
#include "game/player/PlayerKeyPoses.h"

namespace {

using namespace player_poses;

using animtest::FloatBytes;
using animtest::KeyPosePath;
using animtest::ScratchData;
using animtest::WriteFile;

// Seven parts of six floats each, a position x, y, z and then angles x, y, z in degrees: 168 bytes
// in a whole record.
constexpr int kFloats = 42;

std::vector<uint8_t> Record(const std::vector<float>& values) {
  std::vector<uint8_t> bytes;
  for (float v : values) {
    std::vector<uint8_t> one = FloatBytes({v});
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

// A record with one part set and every other part at zero.
std::vector<float> OnePart(int part, Vector3 position, Vector3 degrees) {
  std::vector<float> values(kFloats, 0.0f);
  const float fields[6] = {position.x, position.y, position.z, degrees.x, degrees.y, degrees.z};
  // Part k starts at float k * 6, so part 2 fills values[12] to values[17].
  for (int i = 0; i < 6; ++i) values[part * 6 + i] = fields[i];
  return values;
}

// Gives the seven matrices one index in record order: 0 to 4 from the body array, 5 the pick, 6
// the guitar. The reference points into the pose, which must outlive it.
const Matrix& PartOf(const PlayerKeyFrame& pose, int part) {
  if (part < PlayerKeyFrame::kPartCount) return pose.GetBodyParts()[part];
  return part == 5 ? *pose.GetPickPose() : *pose.GetGuitarPose();
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

// Compares exactly, without a tolerance, so zero angles must give exact ones and zeros.
void ExpectAllIdentity(const PlayerKeyFrame& pose) {
  for (int part = 0; part < 7; ++part) EXPECT_EQ(PartOf(pose, part), Matrix::Identity) << "part " << part;
}

using PlayerKeyFrameRecord = ScratchData;

TEST_F(PlayerKeyFrameRecord, AllZerosGiveSevenIdentities) {
  // The record has to be on disk before the pose is constructed, because the constructor is what
  // reads it.
  WriteFile(KeyPosePath("Stop/Stop"), Record(std::vector<float>(kFloats, 0.0f)));
  ExpectAllIdentity(Stop());
}

TEST_F(PlayerKeyFrameRecord, YawOfNinetyTurnsXIntoMinusZAndKeepsThePosition) {
  WriteFile(KeyPosePath("Stop/Stop"), Record(OnePart(0, {0, 6.3f, 0}, {0, 90, 0})));
  Stop pose;
  const Matrix& body = pose.GetBodyParts()[0];
  // Vectors are rows here, so row 3 holds the translation. It is compared exactly because the turn
  // must not touch it, while the turned axes get a tolerance for the rounding of sine and cosine.
  EXPECT_EQ(body.Row(3), Vector4(0, 6.3f, 0, 1));
  ExpectNear(Vector3::TransformNormal({1, 0, 0}, body), {0, 0, -1});
  ExpectNear(Vector3::TransformNormal({0, 0, 1}, body), {1, 0, 0});
}

TEST_F(PlayerKeyFrameRecord, RollTurnsBeforePitch) {
  // Roll 90 takes +x to +y and pitch 90 then takes +y to +z; in the other
  // order +x would end at +y.
  WriteFile(KeyPosePath("Stop/Stop"), Record(OnePart(0, {}, {90, 0, 90})));
  Stop pose;
  ExpectNear(Vector3::TransformNormal({1, 0, 0}, pose.GetBodyParts()[0]), {0, 0, 1});
}

TEST_F(PlayerKeyFrameRecord, PartsFollowTheRecordOrder) {
  // Body, right arm, left arm, right leg, left leg, pick, guitar: part k is
  // moved along x by k + 1.
  std::vector<float> values(kFloats, 0.0f);
  // Only x of each position is set: part 3 has its 4 in values[18], which must come back as _41 of
  // the right leg.
  for (int part = 0; part < 7; ++part) values[part * 6] = float(part + 1);
  WriteFile(KeyPosePath("Walk/WalkRight"), Record(values));
  WalkRight pose;
  for (int part = 0; part < 7; ++part) EXPECT_EQ(PartOf(pose, part)._41, float(part + 1)) << "part " << part;
}

TEST_F(PlayerKeyFrameRecord, ShortOrMissingRecordsGiveIdentitiesAndExtraBytesAreIgnored) {
  std::vector<uint8_t> full = Record(OnePart(2, {1, 2, 3}, {10, 20, 30}));
  // One byte short, 167 of 168. Part 2 is still complete in it, so identities everywhere show that
  // a short record is dropped whole and not applied in part.
  std::vector<uint8_t> shortRecord(full.begin(), full.end() - 1);
  WriteFile(KeyPosePath("Squeeze/Squeeze"), shortRecord);
  ExpectAllIdentity(Squeeze());
  // Must run before Dead/Prone is written below. The later Prone then reads the new file, so an
  // earlier failed read must not stick.
  ExpectAllIdentity(Prone());  // no file at all

  std::vector<uint8_t> longer = full;
  longer.insert(longer.end(), {0x00, 0x00, 0x80, 0x3f, 0xff});
  WriteFile(KeyPosePath("Dead/Prone"), longer);
  Prone pose;
  EXPECT_EQ(pose.GetBodyParts()[2].Row(3), Vector4(1, 2, 3, 1));
  // An untouched part 0 shows that the extra bytes did not shift the fields.
  EXPECT_EQ(pose.GetBodyParts()[0], Matrix::Identity);
}

TEST(PlayerKeyFrameIds, TheGuitarHeldIdsReadThePosesOfTenAndEleven) {
  for (auto [heldId, plainId] : {std::pair{1000, 10}, std::pair{1001, 11}}) {
    // The factory returns a raw pointer that the caller owns.
    std::unique_ptr<PlayerKeyFrame> held(CreatePlayerKeyFrame(heldId));
    std::unique_ptr<PlayerKeyFrame> plain(CreatePlayerKeyFrame(plainId));
    ASSERT_TRUE(held && plain);
    EXPECT_EQ(typeid(*held), typeid(*plain));
    for (int part = 0; part < 7; ++part) EXPECT_EQ(PartOf(*held, part), PartOf(*plain, part));
  }
  // Mostly the neighbours of the valid ranges 0 to 13, 100 to 109 and 1000 to 1001, where an
  // off-by-one would show.
  for (int unknown : {-2, -1, 14, 99, 110, 999, 1002}) {
    EXPECT_EQ(CreatePlayerKeyFrame(unknown), nullptr) << unknown;
  }
}

TEST(PlayerKeyFrameIds, ResetPartMatricesSetsFiveIdentities) {
  // One element more than the reset covers, and all start as non-identities, so both a missed part
  // and an overrun are seen.
  Matrix parts[6];
  for (Matrix& m : parts) m = Matrix::CreateTranslation(1, 2, 3);
  ResetPartMatrices(parts);
  for (int part = 0; part < 5; ++part) EXPECT_EQ(parts[part], Matrix::Identity);
  EXPECT_EQ(parts[5], Matrix::CreateTranslation(1, 2, 3)) << "only five are touched";
}

}  // namespace
