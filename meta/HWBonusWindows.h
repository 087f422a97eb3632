#pragma once

#include "meta/HWBonusWindow.h"

// The members of the bonus-window family, each a few lines on the shared life
// cycle of HWBonusWindow: the boost windows hand the bonus back through the
// reward popup (its destruction starts the effect), the pay-out windows pay
// at once and then show the popup, and the game-speed window raises its
// activation event. The chest window is HWBonusChest.

class HWBonusCastleBoost : public HWBonusWindow {
protected:
    std::string Placement() const override { return "BonusCastleBoost"; }
    std::string GemItemName() const override { return "BonusCastle"; }
    std::string Description() override;
    void Grant() override { HideWithPopup(FeedbackType::BONUS_CASTLE, ""); }
};

class HWBonusMineBoost : public HWBonusWindow {
protected:
    std::string Placement() const override { return "BonusMineBoost"; }
    std::string GemItemName() const override { return "BonusMineBoost"; }
    std::string Description() override;
    void Grant() override { HideWithPopup(FeedbackType::BONUS_MINE, ""); }
};

class HWBonusMoveFaster : public HWBonusWindow {
protected:
    std::string Placement() const override { return "BonusMoveFaster"; }
    std::string GemItemName() const override { return "BonusMoveFaster"; }
    std::string Description() override;
    void Grant() override { HideWithPopup(FeedbackType::BONUS_MOVE_FASTER, ""); }
};

class HWBonusHealth : public HWBonusWindow {
protected:
    std::string Placement() const override { return "BonusHealth"; }
    std::string GemItemName() const override { return "BonusHealth"; }
    std::string Description() override { return "If a hero dies, he will reappear next to your troops."; }
    void Grant() override { HideWithPopup(FeedbackType::BONUS_HEAL, ""); }
    // The HUD comes back as this window hides.
    void OnHidden() override;
};

class HWBonusExtraIncome : public HWBonusWindow {
protected:
    std::string Placement() const override { return "BonusExtraIncome"; }
    std::string GemItemName() const override { return "BonusExtraIncome"; }
    // Sets the offer to twelve castle coin cycles first.
    std::string Description() override;
    void Grant() override;
};

class HWBonusGems : public HWBonusWindow {
protected:
    std::string Placement() const override { return "BonusGems"; }
    std::string GemItemName() const override { return ""; }
    std::string Description() override;
    void Grant() override;
};

class HWBonusMana : public HWBonusWindow {
public:
    static int ManaFor(int levelIndex) { return 600 * (levelIndex + 1); }

protected:
    std::string Placement() const override { return "mana"; }
    std::string GemItemName() const override { return "BonusMana"; }
    // Sets the offer to 600 mana per level first.
    std::string Description() override;
    void Grant() override;
};

// Opened by the game-speed ticket with [minutes, gem price]; it carries no
// bonus and never ends a ticket's offer.
class HWBonusGameSpeed : public HWBonusWindow {
public:
    int _price = 0;
    int _minutes = 0;

    void Init(const ObjectArrayPtr& param) override;

protected:
    std::string Placement() const override { return "SpeedX2"; }
    std::string GemItemName() const override { return "BonusMoveFaster"; }
    std::string Description() override;
    int Price() const override { return _price; }
    void Grant() override;
    void Decline() override { Hide(); }
    void OnHidden() override;

private:
    Engine::Routine DestroyRoutine(float length);
};
