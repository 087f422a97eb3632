#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Clock.h"
#include "shell/ui/HButton.h"
#include "shell/ui/Widget.h"

// A sample window of the toolkit: a styled caption, a price with an inline
// coin, a filled bar, a countdown and a disabled button; the close button
// hides it. Arguments: [0] title (string), [1] fill 0..1 (float), [2]
// countdown seconds (int); each optional.
class HWShowcase : public Widget {
public:
    Engine::Ref<Engine::TextLabel> _title;
    Engine::Ref<Engine::TextLabel> _price;
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::TextLabel> _timer;
    Engine::Ref<HButton> _upgrade;
    Engine::Ref<HButton> _close;

    using Widget::Show;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    void Hide() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsClosing() const { return _closing; }
    const Clock& Countdown() const { return _clock; }

private:
    void OnClose() { Hide(); }

    Clock _clock;
    bool _closing = false;
};

namespace Engine {
class Runtime;
}

// Registers the sample window templates: "UIRoot" (a canvas with the window
// host and its four HUD groups, listing the window templates) and
// "HWShowcase".
void RegisterWindowTemplates(Engine::Runtime& runtime);
