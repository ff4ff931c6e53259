#pragma once
// Where a position cell's equipment stands is asked of the engineer through
// this: the system windows hand it the position dialog, tests a script.
#include "design/systems/SecchiPosition.h"

#include <cstdint>

class SecchiChooser {
public:
    virtual ~SecchiChooser() = default;
    // Offers the positions the bits allow, starting from the held one; true
    // with the chosen position, false (position unchanged) when cancelled.
    virtual bool Choose(int16_t bits, SecchiPosition& position) = 0;
};
