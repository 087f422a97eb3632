#pragma once

// A wallet: one currency amount of the save.
class IResourceController {
public:
    virtual ~IResourceController() = default;
    virtual int Value() const = 0;
    // Adds a signed amount (held to the int range).
    virtual void Add(int amount) = 0;
    virtual bool Has(int amount) const = 0;
    virtual void Set(int amount) = 0;
    // Takes the amount when the wallet holds it; otherwise changes nothing.
    virtual bool Spend(int amount) = 0;
};
