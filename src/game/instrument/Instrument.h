// A prop the player carries: a pick and an instrument body, each placed every
// frame from a parent matrix (an arm, or the player's body) and a local pose,
// and drawn with the standard shader in the neutral colour.
//
// Promises:
// - Update copies both local poses, then places pick = pickLocal x
//   pickOffset x pickParent and instrument = guitarLocal x guitarOffset x
//   guitarParent (row vectors: the local pose applies first).
// - Draw draws the pick only while its local pose differs from the identity
//   (compared as sixteen floats, so -0.0 counts as 0), the instrument always.
//   It binds no shader: the caller has set the standard shader.
// - The four matrix getters return addresses that stay valid for the
//   prop's life and see every later update.
//
// Lifecycle: created and owned by the player, deleted through the virtual
// destructor; the models belong to the model cache. Main thread only.
#pragma once

#include "platform/math/MathTypes.h"

class FwModel;

class Instrument {
 public:
  Instrument() = default;
  virtual ~Instrument() = default;
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  virtual void Update(const Matrix& pickParent, const Matrix& guitarParent, const Matrix* pickLocalPose,
                      const Matrix* guitarLocalPose);
  virtual void Draw();
  virtual const Matrix* GetPickLocal() const { return &pickLocal; }
  virtual const Matrix* GetGuitarLocal() const { return &guitarLocal; }
  virtual const Matrix* GetPickWorld() const { return &pickWorld; }
  virtual const Matrix* GetGuitarWorld() const { return &guitarWorld; }

  // Whether the pick is drawn this frame.
  bool IsPickShown() const { return !IsIdentity(pickLocal); }
  // Every component equal to the identity's, as floats.
  static bool IsIdentity(const Matrix& m);

 protected:
  void SetModels(FwModel* pick, FwModel* guitar);
  void SetOffsets(const Matrix& pick, const Matrix& guitar);

 private:
  Matrix pickWorld;
  Matrix guitarWorld;
  Matrix pickOffset;
  Matrix guitarOffset;
  Matrix pickLocal;
  Matrix guitarLocal;
  FwModel* pickModel = nullptr;
  FwModel* guitarModel = nullptr;
};
