#pragma once

// An entry of a weighted draw: its weight.
class IRandom {
public:
    virtual int Chance() const = 0;

protected:
    ~IRandom() = default;
};
