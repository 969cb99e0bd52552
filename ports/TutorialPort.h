#pragma once
// The tutorials and tips as the run and its actors reach them: their shown flags and the tips they open.
namespace corvane {

class TutorialPort {
public:
    virtual ~TutorialPort() = default;

    virtual void LoadTutorial() = 0; // the stored flags, at the run's start
    virtual bool IsTutorialStartShown() const = 0;
    virtual void ActiveTutorialStart() = 0;
    virtual void ActiveTutorialTipCharge() = 0; // after the start tip, while its flag is 0
    virtual void ActiveTutorialTipPotion() = 0;
    virtual bool IsTutorialTipAirShown() const = 0;
    virtual void ActiveTutorialTipAir() = 0;
    virtual void ActiveTutorialTipSpecial() = 0;
    // The first chest of the slot: passing it is counted until one is opened.
    virtual bool IsFirstOpenChest() const = 0;
    virtual void DisableFirstOpenChest() = 0;
    virtual void CheckTutorialViral() = 0; // the sharing tips, each frame of the game over
};

} // namespace corvane

namespace corvane {

// What a record that was never wired reads: no tip ever shown or opened.
class UnwiredTutorials : public TutorialPort {
public:
    void LoadTutorial() override {}
    bool IsTutorialStartShown() const override { return false; }
    void ActiveTutorialStart() override {}
    void ActiveTutorialTipCharge() override {}
    void ActiveTutorialTipPotion() override {}
    bool IsTutorialTipAirShown() const override { return false; }
    void ActiveTutorialTipAir() override {}
    void ActiveTutorialTipSpecial() override {}
    bool IsFirstOpenChest() const override { return false; }
    void DisableFirstOpenChest() override {}
    void CheckTutorialViral() override {}
};

} // namespace corvane
