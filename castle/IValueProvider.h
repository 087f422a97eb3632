#pragma once

// One value of a building table per 0-based level. Providers are immutable
// once their table is read.
class IValueProvider {
public:
    virtual ~IValueProvider() = default;
    virtual int Get(int level) const = 0;
};
