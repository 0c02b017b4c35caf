// The guitar prop: where its two models sit relative to their parents, in
// what order the local pose, the offset and the parent apply, and when the
// pick is shown.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/resource/ModelCache.h"
#include "game/instrument/Guitar.h"
#include "support/MathTestUtil.h"

namespace {

TEST(Guitar, OffsetsFromIdentityParentsAndPoses) {
  Guitar guitar;
  guitar.Update(Matrix::Identity, Matrix::Identity, &Matrix::Identity, &Matrix::Identity);
  EXPECT_EQ(*guitar.GetPickWorld(), Matrix::CreateTranslation(1.4f, -2.3f, 0));
  EXPECT_EQ(*guitar.GetGuitarWorld(), Matrix::CreateTranslation(-1.3f, -2.6f, 0.3f));
  ModelCache::GetInstance().ReleaseAll();
}

// Local pose first, then the offset, then the parent: a parent turned a
// quarter about y carries the offset round with it; a turned local pose
// keeps the offset where it is and only turns the model.
TEST(Guitar, LocalPoseThenOffsetThenParent) {
  Guitar guitar;
  const Matrix quarter = Matrix::CreateRotationY(Deg(90));
  const Matrix lift = Matrix::CreateTranslation(0, 10, 0);
  guitar.Update(quarter * lift, lift, &Matrix::Identity, &quarter);
  EXPECT_TRUE(VecNear(guitar.GetPickWorld()->Translation(), {0, 7.7f, -1.4f}));
  EXPECT_TRUE(VecNear(guitar.GetGuitarWorld()->Translation(), {-1.3f, 7.4f, 0.3f}));
  EXPECT_TRUE(MatNear(*guitar.GetGuitarWorld(), quarter * Matrix::CreateTranslation(-1.3f, 7.4f, 0.3f)));
  ModelCache::GetInstance().ReleaseAll();
}

TEST(Guitar, GettersSeeLaterUpdates) {
  Guitar guitar;
  const Matrix* pickWorld = guitar.GetPickWorld();
  const Matrix* guitarWorld = guitar.GetGuitarWorld();
  const Matrix* pickLocal = guitar.GetPickLocal();
  const Matrix* guitarLocal = guitar.GetGuitarLocal();
  const Matrix pose = Matrix::CreateTranslation(1, 2, 3);
  guitar.Update(Matrix::Identity, Matrix::Identity, &pose, &pose);
  EXPECT_EQ(*pickLocal, pose);
  EXPECT_EQ(*guitarLocal, pose);
  EXPECT_TRUE(VecNear(pickWorld->Translation(), {2.4f, -0.3f, 3}));
  EXPECT_TRUE(VecNear(guitarWorld->Translation(), {-0.3f, -0.6f, 3.3f}));
  ModelCache::GetInstance().ReleaseAll();
}

// The pick shows only while its pose differs from the identity in some
// component, compared by value: a blended pose that carries -0.0 still hides
// it, and any single component changed shows it.
TEST(Guitar, PickShownOnlyOffTheIdentityByValue) {
  EXPECT_TRUE(Instrument::IsIdentity(Matrix::Identity));
  Matrix negativeZeros = Matrix::Identity;
  negativeZeros._12 = negativeZeros._31 = negativeZeros._41 = negativeZeros._43 = -0.0f;
  ASSERT_TRUE(std::signbit(negativeZeros._12));
  EXPECT_TRUE(Instrument::IsIdentity(negativeZeros));
  for (int i = 0; i < 16; ++i) {
    Matrix m = Matrix::Identity;
    m.m[i / 4][i % 4] += 1e-6f;
    EXPECT_FALSE(Instrument::IsIdentity(m)) << "component " << i;
  }
  Guitar guitar;
  guitar.Update(Matrix::CreateTranslation(5, 0, 0), Matrix::Identity, &negativeZeros, &Matrix::Identity);
  EXPECT_FALSE(guitar.IsPickShown()) << "a moving parent does not show it";
  const Matrix turned = Matrix::CreateRotationZ(Deg(10));
  guitar.Update(Matrix::Identity, Matrix::Identity, &turned, &Matrix::Identity);
  EXPECT_TRUE(guitar.IsPickShown());
  ModelCache::GetInstance().ReleaseAll();
}

}  // namespace
