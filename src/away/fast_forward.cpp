// The fast path follows the mining screen's frame in the order the scene
// ticks it (the spawner, the hit-point label, the damage component, then the
// block and the boss that stand), but visits only the frames in which
// something happens: a random draw, a block or boss coming or going, an idle
// hit. In the frames between, only timers count; each is kept as a value and
// the frame it held, and added up with AddRepeated when it is needed.
#include "away/fast_forward.h"

#include <algorithm>
#include <cmath>

#include "away/float_run.h"
#include "format/number_format.h"
#include "mining/blocks.h"
#include "mining/boss_script.h"
#include "mining/dmg.h"
#include "mining/floating_dmg.h"
#include "mining/spawner.h"
#include "state/perks.h"

namespace quarry::away {
namespace {

constexpr float kDt = kFrameSeconds;
constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

const BlockKind* const kKinds[] = {&kWoodBlock, &kBrickBlock, &kSteelBlock};

size_t KindIndex(const BlockKind* kind) {
  for (size_t i = 0; i < 3; ++i)
    if (kKinds[i] == kind) return i;
  return 0;
}

// The largest timer the spawner's pause still holds at, so that the pause can
// end a run of additions.
float LastPausedTimer() {
  float f = 0.1f;
  while (Spawner::PauseOver(f)) f = std::nextafter(f, 0.0f);
  return f;
}

// The frames that the game's own loop must run: while a tap's shake goes on
// (its timed calls draw), or all of them where the fast path does not apply.
// The play time stays as it was; bosses are counted as they come and go.
void StepFrames(World& world, uint64_t n, Tally& tally) {
  GameState& s = world.State();
  const float spentS = s.AchievementsCounter.SpendTimeS, spentH = s.AchievementsCounter.SpendTimeH;
  for (uint64_t i = 0; i < n && world.Running(); ++i) {
    const Object* bossBefore = world.FindWithTag(tags::Boss);
    const int32_t levelBefore = s.Spawner.LevelLvL;
    world.Frame(kDt);
    const Object* boss = world.FindWithTag(tags::Boss);
    if (boss && boss != bossBefore) ++tally.bossesCame;
    if (s.Spawner.LevelLvL != levelBefore) {
      ++tally.bossesBeaten;
    } else if (bossBefore && boss != bossBefore) {
      ++tally.bossesTimedOut;
    }
    ++tally.framesStepped;
  }
  s.AchievementsCounter.SpendTimeS = spentS;
  s.AchievementsCounter.SpendTimeH = spentH;
}

// The mining screen's objects the fast path reads and writes.
struct Scene {
  Spawner* spawner = nullptr;
  DMG* dmg = nullptr;
  Object* block = nullptr;
  const BlockKind* kind = nullptr;
  Object* boss = nullptr;
  bool bonus = false;
};

bool FindScene(World& world, Scene& scene) {
  if (world.SceneIndex() != kGameScene || world.SceneChangePending()) return false;
  Object* controller = world.FindWithTag(tags::GameController);
  Object* finish = world.FindWithTag(tags::Finish);
  scene.spawner = controller ? controller->GetComponent<Spawner>() : nullptr;
  scene.dmg = finish ? finish->GetComponent<DMG>() : nullptr;
  if (!scene.spawner || !scene.dmg) return false;
  // One block and one boss at most: what the spawner ever places.
  if (world.CountWithTag(tags::MiningObject) > 1 || world.CountWithTag(tags::Boss) > 1) return false;
  scene.block = world.FindWithTag(tags::MiningObject);
  if (scene.block) {
    const MiningBlock* block = scene.block->GetComponent<MiningBlock>();
    if (!block) return false;
    scene.kind = &block->Kind();
  }
  scene.boss = world.FindWithTag(tags::Boss);
  if (scene.boss && !scene.boss->GetComponent<BossScript>()) return false;
  scene.bonus = world.FindWithTag(tags::BonusPref) != nullptr;
  RandomPosition probe;
  return world.Rand().Tell(probe);
}

// The mining screen's state, frame by frame. Frames are numbered from 1;
// frame 0 is how the credit found it.
class Mine {
 public:
  Mine(World& world, const Scene& scene, uint64_t frames)
      : world_(world), s_(world.State()), rand_(world.Rand()), scene_(scene), frames_(frames) {
    auto& sp = s_.Spawner;
    idleFactor_ = PerkValue(s_, PerkChainId::IdleDamage);
    bossDown_ = PerkValue(s_, PerkChainId::BossHitPoints);
    vOld_ = DMG::IdleDamage(s_.AutoClicker.PerS, s_.DMG.DMGBonuss, idleFactor_);
    vNew_ = DMG::IdleDamage(s_.AutoClicker.PerS, 1.0f, idleFactor_);
    dmgTimer0_ = s_.DMG.timer;
    idleTimer0_ = scene.dmg->IdleTimer();

    // From 0, the pause after a kill and an idle-damage second last the same
    // number of frames every time.
    pauseFrames_ = AddRepeated(0.0f, kDt, kNever, RunEnd::WhenAbove(LastPausedTimer())).adds;
    period_ = AddRepeated(0.0f, kDt, kNever, RunEnd::WhenAbove(1.0f)).adds;

    const Run idle = AddRepeated(idleTimer0_, kDt, frames, RunEnd::WhenAbove(1.0f));
    firstReset_ = idle.reached ? idle.adds : kNever;
    const Run bonus = AddRepeated(dmgTimer0_, -kDt, frames, RunEnd::WhenBelow(0.0f));
    bonusEnds_ = bonus.reached ? bonus.adds : kNever;

    // What the first frame's spawner takes before anything reads it.
    needKill_ = static_cast<int32_t>(PerkValue(s_, PerkChainId::KillsPerBoss));
    level_ = sp.LevelLvL;
    levelBonus_ = level_ / 5;
    kills_ = sp.KillCount;
    bossMode_ = sp.BossMode;
    hp_ = s_.HPBarShow.HP;

    block_ = scene.kind;
    boss_ = scene.boss != nullptr;
    bonus_ = scene.bonus;
    rtBase_ = sp.RandomTimer;
    timerBase_ = sp.timer;
    const Run paused = AddRepeated(timerBase_, kDt, frames, RunEnd::WhenAbove(LastPausedTimer()));
    spawnDue_ = paused.reached ? paused.adds : kNever;
    bossTimer_ = sp.Bosstimer;
    if (boss_) StartBossTimer(0, bossTimer_);
  }

  void Play(Tally& tally) {
    uint64_t done = 0;
    for (;;) {
      const uint64_t next = std::min(NextEvent(done), frames_ + 1);
      if (next > done + 1) Quiet();
      if (next > frames_) break;
      Frame(next, tally);
      done = next;
    }
  }

  void Write(Tally& tally);

 private:
  // Frames in which nothing happens still run the spawner's level bonus, the
  // hit-point label (which lifts hit points below 0 to 0) and the boss
  // button's test.
  void Quiet() {
    levelBonus_ = level_ / 5;
    if (hp_ < 0.0f) hp_ = 0.0f;
    if (kills_ >= needKill_ && !boss_ && bossMode_) bossButton_ = true;
  }

  uint64_t ResetAtOrAfter(uint64_t f) const {
    if (firstReset_ == kNever) return kNever;
    if (f <= firstReset_) return firstReset_;
    const uint64_t k = (f - firstReset_ + period_ - 1) / period_;
    return firstReset_ + k * period_;
  }
  bool IsReset(uint64_t t) const {
    return firstReset_ != kNever && t >= firstReset_ && (t - firstReset_) % period_ == 0;
  }
  // The idle damage the tick of frame t deals: the bonus ends after its hit.
  float IdleAt(uint64_t t) const { return bonusEnds_ != kNever && t > bonusEnds_ ? vNew_ : vOld_; }

  // The first idle tick from frame f on that deals damage (and so draws).
  uint64_t DamagingReset(uint64_t f) const {
    const uint64_t r = ResetAtOrAfter(f);
    if (r == kNever) return kNever;
    if (IdleAt(r) > 1.0f) return r;
    if (bonusEnds_ != kNever && r <= bonusEnds_ && vNew_ > 1.0f) return ResetAtOrAfter(bonusEnds_ + 1);
    return kNever;
  }

  // The next frame after `done` that must be visited.
  uint64_t NextEvent(uint64_t done) const {
    const uint64_t soon = done + 1;
    if (!bonus_) return soon;                             // a bonus draw in every frame
    if (kills_ == needKill_ && !bossMode_) return soon;   // the boss comes
    if ((block_ || boss_) && !(hp_ > 0.0f)) return soon;  // it breaks
    uint64_t next = DamagingReset(soon);
    if (boss_) next = std::min(next, bossTimeout_);
    if (!block_ && !boss_) next = std::min(next, std::max(soon, spawnDue_));
    return next;
  }

  // The boss's timer held `value` after frame f; it is gone in the first
  // frame that begins with the timer below 0.
  void StartBossTimer(uint64_t f, float value) {
    bossBase_ = value;
    bossFrame_ = f;
    if (value < 0.0f) {
      bossTimeout_ = f + 1;
    } else {
      const away::Run left = AddRepeated(value, -kDt, frames_, RunEnd::WhenBelow(0.0f));
      bossTimeout_ = left.reached ? f + left.adds + 1 : kNever;
    }
  }

  void EndBoss(uint64_t t) {
    bossTimer_ = SumAfter(bossBase_, -kDt, t - bossFrame_);
    boss_ = false;
    bossGone_ = true;
  }

  void ResetPause(uint64_t t) {
    timerBase_ = 0.0f;
    timerFrame_ = t;
    spawnDue_ = t + pauseFrames_;
  }

  void Frame(uint64_t t, Tally& tally);

  World& world_;
  GameState& s_;
  Random& rand_;
  const Scene& scene_;
  const uint64_t frames_;

  float idleFactor_, bossDown_, vOld_, vNew_, dmgTimer0_, idleTimer0_;
  uint64_t pauseFrames_, period_;
  uint64_t firstReset_, bonusEnds_;

  int32_t needKill_, level_, levelBonus_, kills_;
  bool bossMode_;
  float hp_;

  const BlockKind* block_;  // the block that stands, if any
  uint64_t blockFirstTick_ = 1;
  bool boss_;
  uint64_t bossFirstTick_ = 1;
  bool bonus_;

  float rtBase_;  // the bonus timer after frame rtFrame_
  uint64_t rtFrame_ = 0;
  float timerBase_;  // the pause timer after frame timerFrame_
  uint64_t timerFrame_ = 0;
  uint64_t spawnDue_;
  float bossTimer_;     // the boss's timer while no boss stands
  float bossBase_ = 0;  // and after frame bossFrame_ while one does
  uint64_t bossFrame_ = 0;
  uint64_t bossTimeout_ = kNever;

  // What the end needs to place.
  bool blockPlaced_ = false, bossPlaced_ = false, bonusPlaced_ = false, bossGone_ = false;
  bool targetIsBoss_ = false, bossButton_ = false, hit_ = false;
  float blockStart_ = 0, bossStart_ = 0, lastHit_ = 0;
  Spawner::TargetPlace place_;
};

void Mine::Frame(uint64_t t, Tally& tally) {
  // The spawner.
  levelBonus_ = level_ / 5;
  if (!bonus_) {
    rtBase_ = rtBase_ + kDt;
    rtFrame_ = t;
    if (Spawner::DrawBonusTarget(rand_, rtBase_, place_)) {
      bonus_ = true;
      bonusPlaced_ = true;
    }
  }
  bool bossBegins = false;
  if (kills_ == needKill_ && !bossMode_) {
    boss_ = true;
    bossMode_ = true;
    bossFirstTick_ = t + 1;
    StartBossTimer(t, Spawner::kBossSeconds - kDt);
    bossBegins = true;
    bossPlaced_ = true;
    targetIsBoss_ = true;
    ++tally.bossesCame;
  }
  if (kills_ >= needKill_ && !boss_ && bossMode_) bossButton_ = true;
  const bool timesOut = boss_ && t >= bossTimeout_;
  if (!block_ && !boss_ && t >= spawnDue_) {
    const Spawner::Choice choice = Spawner::ChooseBlock(rand_);
    if (choice != Spawner::Choice::None) {
      block_ = kKinds[static_cast<size_t>(choice)];
      blockFirstTick_ = t + 1;
      // The new block's own first step draws its hit points.
      hp_ = MiningBlock::StartHitPoints(*block_, rand_.Range(1.0f, 3.0f), level_, levelBonus_);
      blockStart_ = hp_;
      blockPlaced_ = true;
      targetIsBoss_ = false;
    }
  }
  if (bossBegins) {
    hp_ = BossScript::StartHitPoints(level_, levelBonus_, bossDown_);
    bossStart_ = hp_;
  }

  // The hit-point label, then the damage component.
  if (hp_ < 0.0f) hp_ = 0.0f;
  if (IsReset(t)) {
    const float v = IdleAt(t);
    if (v > 1.0f) {
      FloatingDMGSpawner::DrawPlace(rand_);
      hp_ -= v;
      lastHit_ = v;
      hit_ = true;
    }
  }

  // What stands, the block first: a boss never comes before the block beside it.
  if (block_ && blockFirstTick_ <= t && !(hp_ > 0.0f)) {
    const float r1 = rand_.Range(1.0f, 3.0f);
    const float r2 = rand_.Range(1.0f, 3.0f);
    float& amount = block_->resource(s_);
    amount += MiningBlock::Yield(r1, r2, level_, s_.ResourcesPercent.RMultiplier);
    int32_t& broken = block_->brokenCounter(s_);
    broken = WrapAdd(broken, 1);
    kills_ = WrapAdd(kills_, 1);
    ResetPause(t);
    block_ = nullptr;
  }
  if (boss_ && bossFirstTick_ <= t && !(hp_ > 0.0f)) {
    kills_ = 0;
    level_ = WrapAdd(level_, 1);
    ResetPause(t);
    bossMode_ = false;
    s_.PickaxeIMG.AdPoints = WrapAdd(s_.PickaxeIMG.AdPoints, 1);
    ++tally.bossesBeaten;
    EndBoss(t);
  } else if (timesOut) {
    ++tally.bossesTimedOut;
    EndBoss(t);
  }
}

void Mine::Write(Tally& tally) {
  const uint64_t n = frames_;
  auto& sp = s_.Spawner;
  sp.NeedKill = needKill_;
  sp.LvlBonus = levelBonus_;
  sp.LevelLvL = level_;
  sp.KillCount = kills_;
  sp.BossMode = bossMode_;
  sp.RandomTimer = SumAfter(rtBase_, kDt, n - rtFrame_);
  sp.timer = SumAfter(timerBase_, kDt, n - timerFrame_);
  const bool bossSeen = boss_ || bossGone_;
  if (boss_) bossTimer_ = SumAfter(bossBase_, -kDt, n - bossFrame_);
  sp.Bosstimer = bossTimer_;
  if (bossSeen) sp.BosstimerS.assign(FormatNumber(bossTimer_, NumberForm::F1, world_.DecimalSeparator()).View());
  if (bossPlaced_) s_.BossScript.BossHPDown = bossDown_;

  s_.DMG.timer = SumAfter(dmgTimer0_, -kDt, n);
  if (bonusEnds_ != kNever) s_.DMG.DMGBonuss = 1.0f;
  const uint64_t lastReset =
      firstReset_ == kNever || firstReset_ > n ? kNever : firstReset_ + (n - firstReset_) / period_ * period_;
  DMG& dmg = *scene_.dmg;
  dmg.SetIdleTimer(lastReset == kNever ? SumAfter(idleTimer0_, kDt, n) : SumAfter(0.0f, kDt, n - lastReset));
  dmg.RebuildDMG = PerkValue(s_, PerkChainId::ClickDamage);
  dmg.IdleDMG = idleFactor_;
  if (hit_) {
    // As the last floating number left them.
    s_.FloatingDMG.DMGDeal = FormatLargeNumber(lastHit_, SuffixStyle::Damage, world_.DecimalSeparator()).scaled;
    s_.FloatingDMG.TextColor = 1.0f;
  }

  // The scene: what went goes at once, what came is placed as the spawner
  // places it.
  Spawner& spawner = *scene_.spawner;
  const bool blockStays = scene_.block && !blockPlaced_ && block_;
  if (scene_.block && !blockStays) world_.Destroy(scene_.block);
  const bool bossStays = scene_.boss && !bossPlaced_ && boss_;
  if (scene_.boss && !bossStays) world_.Destroy(scene_.boss);
  world_.SweepNow();
  Object* respawn = world_.FindWithTag(tags::Respawn);
  Object* placed = nullptr;
  Object* placedBoss = nullptr;
  if (block_ && blockPlaced_) {
    // Its first step draws its hit points again, which the fast path drew
    // already: the random source goes back to where the frames left it.
    const Template* prefabs[] = {spawner.WoodPrefab, spawner.BrickPrefab, spawner.SteelPrefab};
    RandomPosition end;
    rand_.Tell(end);
    placed = world_.Instantiate(prefabs[KindIndex(block_)], Vec3{}, 0.0f, respawn);
    rand_.Seek(end);
    tally.standingStart = blockStart_;
  }
  if (boss_ && bossPlaced_) {
    placedBoss = world_.Instantiate(spawner.BossPrefab, Vec3{}, 0.0f, respawn);
    tally.standingStart = bossStart_;
  }
  // The damage component's target is what the spawner placed last, or
  // nothing once that has gone.
  if (blockPlaced_ || bossPlaced_) s_.DMG.target.Reset(targetIsBoss_ ? placedBoss : placed);
  s_.HPBarShow.HP = hp_;
  if (bonusPlaced_)
    world_.Instantiate(spawner.Hit, Vec3{place_.x, place_.y, 0}, place_.angle, world_.FindWithTag(tags::BonusDMG));
  if (bossButton_)
    if (Object* button = spawner.BossButton.Get()) button->SetActive(true);
}

}  // namespace

Tally FastForward(World& world, uint64_t frames) {
  Tally tally;
  tally.frames = frames;
  if (frames == 0 || world.SceneIndex() != kGameScene) return tally;
  GameState& s = world.State();
  float* const amounts[] = {&s.CounterR.WoodCount, &s.CounterR.BricksCount, &s.CounterR.SteelCount};
  int32_t* const counters[] = {&s.AchievementsCounter.TreesCounter, &s.AchievementsCounter.BricksCounter,
                               &s.AchievementsCounter.SteelCounter};
  float amountsBefore[3];
  int32_t countersBefore[3];
  for (size_t i = 0; i < 3; ++i) {
    amountsBefore[i] = *amounts[i];
    countersBefore[i] = *counters[i];
  }

  Scene scene;
  uint64_t left = frames;
  // A tap's shake draws in its timed calls, which the fast path does not
  // follow: the game's own frames run until it has ended (a second at most).
  while (left > 0 && FindScene(world, scene) && world.InvokeCount(scene.dmg) > 0) {
    StepFrames(world, 1, tally);
    --left;
  }
  if (left > 0) {
    if (FindScene(world, scene)) {
      Mine mine(world, scene, left);
      mine.Play(tally);
      mine.Write(tally);
    } else {
      StepFrames(world, left, tally);
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    tally.blocks[i] = static_cast<uint32_t>(*counters[i]) - static_cast<uint32_t>(countersBefore[i]);
    tally.gained[i] = *amounts[i] - amountsBefore[i];
  }
  return tally;
}

}  // namespace quarry::away
