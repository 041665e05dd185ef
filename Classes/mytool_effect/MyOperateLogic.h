#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "kit/tools/Logic_10.h"
#include "kit/tools/Logic_1_ext.h"
#include "kit/tools/Logic_6.h"
#include "kit/tools/OperateLogic_rect.h"
#include "kit/tools/RuntimeFactory.h"

// The game's area logics on the bride's bones, and its make-up painting with a solid target.

// Bubbles over the opaque pixels of the record's bone, at most 151 held at a time. Bubbles that
// another tool washed away (they left the scene) no longer count, so scrubbing a washed bride
// brings bubbles again.
class MyLogic_1_ext : public Logic_1_ext {
public:
    static constexpr size_t kMaxHeldBubbles = 150;

    static void* createRuntime();
    static CreateDynamic* MyLogic_1_extgd;

    void dataRefresh() override;
    void createBubbles(const eng::Vec2& point) override;
};

// The record's bone cell is a pair "{a,b}": passing over a bone whose name contains a makes it
// transparent and flashes its partner, the bone containing b of the same rank in name order. Each
// bone reacts once until the next refresh.
class MyLogic_2 : public OperateLogic_rect {
public:
    static void* createRuntime();
    static CreateDynamic* MyLogic_2gd;

    void dataRefresh() override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;

    const std::map<std::string, std::string>& getPartners() const { return partners_; }

private:
    void flashPartner(const std::string& boneName) const;

    std::vector<std::string> boneParts_;
    std::map<std::string, std::string> partners_;
};

// Fades the bones the tool passes over in. The particle stays where the use began.
class MyLogic_5 : public OperateLogic_rect {
public:
    static void* createRuntime();
    static CreateDynamic* MyLogic_5gd;

    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
};

// Rubbing: "logic_done" once, on the 82nd move over one of the bones, until resetMoves.
class MyLogic_6 : public OperateLogic_rect {
public:
    static constexpr int kMovesBeforeDone = 80;

    static void* createRuntime();
    static CreateDynamic* MyLogic_6gd;

    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;

    // The scene starts the count again (a new page).
    void resetMoves();
    int getMoveCount() const { return moveCount_; }
    bool isDone() const { return done_; }

private:
    int moveCount_ = 0;
    bool done_ = false;
};

// Logic_6 with its particle drawn over everything.
class MyLogic_6_ext : public Logic_6 {
public:
    static constexpr float kParticleGlobalZ = 10.0f;

    static void* createRuntime();
    static CreateDynamic* MyLogic_6_extgd;

    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
};

// Make-up painting that lays the chosen picture over what is painted (solid target, blending
// brush). The touch-down sends nothing.
class Mylogic_10_1_eff : public Logic_10 {
public:
    static void* createRuntime();
    static CreateDynamic* Mylogic_10_1_effgd;

    void touchDown(const eng::Vec2& point) override;
    void updateIndex(long index) override;
};

// Registers the game's operate logics (these, the painting logics and the animation logics)
// under their class names; calling it again changes nothing.
void registerMyOperateLogics();
