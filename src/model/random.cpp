/*
 * A linear congruential generator: one shared state is stepped per call, and draw reduces its
 * 15-bit output modulo n.
 */
#include "random.h"

namespace rng {
namespace {
std::uint32_t state = DEFAULT_SEED;
}

void seed(std::uint32_t value) { state = value; }

int next()
{
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

int draw(int n)
{
    if (n <= 0)
        return 0;
    return next() % n;
}

}  // namespace rng
