#pragma once

// The tax office's figures that the castle's bonuses set: the capacity of a
// tax worker's purse and the share of the castle's income it adds. The tax
// workers themselves (their view and counter) are not in the tree yet; these
// two statics are what the castle model and its formatters need of them.
class TaxView {
public:
    static inline int Capacity = 5000;
    static inline float Mult = 0;
};
