#pragma once
// The scale choice of the texts and of the picture mark: 0 none, 1 to 5 the
// rows "25% of Picture" to "100% of Picture".
#include <cstdint>

namespace engine {

// The share of the picture a scale choice stands for; 0 for no scaling. The
// last row reads 100% but leaves a margin (0.95); an unknown choice gives 0.5.
inline double scaleFactorFor(int32_t choice)
{
    switch (choice) {
    case 0: return 0;
    case 1: return 0.25;
    case 2: return 0.5;
    case 3: return 0.75;
    case 4: return 0.85;
    case 5: return 0.95;
    default: return 0.5;
    }
}

} // namespace engine
