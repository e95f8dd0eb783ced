#pragma once
// Rope: a chain of small rigid balls pinned to one another and, at its two ends, to two rigid
// bodies: the tug-of-war rope. The pieces are children of the rope's object, spaced evenly on
// the straight line between the ends when the chain is built. A chain that lost a piece or an
// end (disabled, destroyed) is no longer whole, and EnsureBuilt() makes it again.
// It draws nothing and has no stretch or bending settings: the point constraints hold it.

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {

class RigidBody;

class Rope : public Component {
 public:
  int pieceCount() const { return pieceCount_; }
  void SetPieceCount(int count) { pieceCount_ = count; }
  float pieceRadius() const { return pieceRadius_; }
  void SetPieceRadius(float radius) { pieceRadius_ = radius; }
  float pieceMass() const { return pieceMass_; }
  void SetPieceMass(float mass) { pieceMass_ = mass; }

  void SetEnds(RigidBody* start, RigidBody* end);
  RigidBody* start() const { return start_.get(); }
  RigidBody* end() const { return end_.get(); }

  // Builds the chain when both ends are simulated and it is not whole; returns whether it is whole.
  bool EnsureBuilt();
  bool isBuilt() const;
  // Unpins the chain and destroys its pieces.
  void Clear();
  const std::vector<Ref<RigidBody>>& pieces() const { return pieces_; }

  void Reflect(FieldVisitor& v) override;
  void OnDisable() override { Clear(); }
  void OnDestroy() override { Clear(); }

 private:
  bool Usable(const RigidBody* body) const;

  int pieceCount_ = 8;
  float pieceRadius_ = 0.1f;
  float pieceMass_ = 0.2f;
  Ref<RigidBody> start_;
  Ref<RigidBody> end_;
  std::vector<Ref<RigidBody>> pieces_;
  std::vector<int> joints_;
};

}  // namespace engine
