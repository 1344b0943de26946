// The deal moves nearly every game queues from its deal: a cyclic deal whose cards land with a
// chosen face, the triangle deal, and the deal whose faces alternate from pass to pass.
#pragma once

#include "framework/moves.h"

namespace solvenna {

class LandingDealMove : public DealMove {
 public:
  LandingDealMove();
  void Init(Pile* source, std::vector<Pile*> targets, Pile* transitPile, int count, int ticks) {
    DealMove::Init(source, std::move(targets), transitPile, count, ticks);
  }

  // Face of every dealt card as it lands: face::kUp, face::kDown or face::kKeep.
  int landingFace = face::kKeep;

 protected:
  explicit LandingDealMove(int moveKind);
  void OnCardDealt(Pile* pile, int pass) override;
};

// Pass p deals to targets p, p+1, ... n-1: with n targets and n passes target j gets j + 1 cards.
class TriangleDealMove final : public LandingDealMove {
 public:
  TriangleDealMove();

 protected:
  void OnCardDealt(Pile* pile, int pass) override;
};

// Face down on even passes and up on odd ones (the reverse when landingFace is face::kUp).
class AlternatingDealMove final : public LandingDealMove {
 public:
  AlternatingDealMove();

 protected:
  void OnCardDealt(Pile* pile, int pass) override;
};

}  // namespace solvenna
