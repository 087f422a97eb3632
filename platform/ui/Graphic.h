#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/RectF.h"
#include "platform/ui/Material.h"

#include <memory>

namespace Engine {

class IRenderer;
class RectTransform;

// What the drawing pass hands each graphic besides its rectangle.
struct DrawState {
    float alpha = 1;          // product of the canvas groups above
    float pixelsPerUnit = 1;  // window pixels per local unit (text sizes)
};

// Base of every drawn UI element. Drawn in tree order (parents before
// children, later siblings on top) inside its rect transform's window
// rectangle, tinted by its colour, the state tint of a selectable and the
// alpha of the canvas groups above it. With raycastTarget it catches pointer
// events over its rectangle.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;
    // Set by a selectable's colour transition; multiplies the colour.
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    // The graphic's material, made for it on first use when none was set.
    const std::shared_ptr<Material>& material();
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    bool HasMaterial() const { return material_ != nullptr; }

    void Awake() override;
    // Draws into rect (window pixels).
    virtual void Draw(IRenderer& renderer, const RectF& rect, const DrawState& state) = 0;

protected:
    Color Tinted(float alpha) const;
    float GrayscaleAmount() const { return material_ ? material_->GetFloat("_GrayscaleAmount") : 0.f; }

private:
    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace Engine
