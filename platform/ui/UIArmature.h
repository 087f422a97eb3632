#pragma once

#include "platform/anim/ArmaturePlayer.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// A skeletal figure inside a UI canvas (hero previews in windows). The
// figure's origin sits on the element's pivot; one figure unit is one canvas
// unit times the element's scale (a negative x scale or flipX mirrors it).
// It plays and sends its events as the world ArmatureComponent does.
class UIArmature : public Graphic {
public:
    // Adds a UI armature of that name to `target`; never null.
    static UIArmature* Build(std::string_view armatureName, std::string_view dataSet, GameObject& target);

    void SetFigure(std::shared_ptr<const ArmatureFigure> figure) { player_.SetFigure(std::move(figure)); }
    ArmaturePlayer& animation() { return player_; }
    bool Play(std::string_view name, int playTimes = ArmaturePlayer::DefaultPlayTimes) {
        return player_.Play(name, playTimes);
    }

    bool flipX = false;
    bool unscaledTime = false;

    void Advance(float dt);
    void Update() override;
    void Draw(IRenderer& renderer, const RectF& rect, const DrawState& state) override;

private:
    ArmaturePlayer player_;
    std::vector<ArmatureMatrix> pose_;
    std::vector<PointF> points_;
};

}  // namespace Engine
