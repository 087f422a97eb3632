#pragma once

#include "platform/anim/ArmaturePlayer.h"
#include "platform/render/WorldDrawable.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A skeletal figure standing in the world, built by name through the
// ArmatureFactory. It plays its animations in frame time (scaled unless
// unscaledTime) and sends each ArmatureEvent to its object's components as a
// named message (OnMessage(type, ArmatureEvent)). Drawn by the world pass at
// its sorting layer and order, placed, scaled and turned by its transform; a
// negative x scale or flipX mirrors it.
class ArmatureComponent : public WorldDrawable {
public:
    void SetFigure(std::shared_ptr<const ArmatureFigure> figure);
    const std::string& armatureName() const;
    ArmaturePlayer& animation() { return player_; }
    const ArmaturePlayer& animation() const { return player_; }

    // Short forms of the player's calls.
    bool Play(std::string_view name, int playTimes = ArmaturePlayer::DefaultPlayTimes) {
        return player_.Play(name, playTimes);
    }
    bool HasAnimation(std::string_view name) const { return player_.HasAnimation(name); }

    bool flipX = false;
    bool unscaledTime = false;
    Color color = Color::White();

    bool Mirrored() const;
    // Moves the animation on by dt seconds and delivers its events.
    void Advance(float dt);

    void Update() override;
    // Bounds of every pose of the figure (what culling uses).
    Rect WorldBounds() const override;
    // Bounds of the pose shown now, in world units.
    Rect PoseBounds() const;
    // The pose shown now on the main camera (dump and taps).
    std::optional<Rect> ScreenRect() const override;
    void DrawWorld(const WorldDrawContext& context) override;

private:
    Vector2 ToWorld(Vector2 local) const;
    ArmatureMatrix LocalToWorld() const;

    ArmaturePlayer player_;
    mutable std::vector<ArmatureMatrix> pose_;
    std::vector<PointF> points_;
};

}  // namespace Engine
