#pragma once

#include <string>

// A seconds counter that its owner advances once per frame: up from the
// current value after Start(), down from the given value after
// Start(seconds). It does not stop at zero; owners test StartTime. Hours
// count whole hours without wrapping.
class Clock {
public:
    float StartTime = 0;
    int Second = 0;
    int Minute = 0;
    int Hour = 0;
    bool IsRun = false;

    void Start();
    void Start(float seconds);
    void Stop() { IsRun = false; }
    void Clear();
    // Advances by the frame's scaled time.
    void Update();
    // Advances by dt seconds.
    void Update(float dt);
    // "HH:MM:SS".
    std::string Display() const;

private:
    void Recompute();
    bool _isRevers = false;
};
