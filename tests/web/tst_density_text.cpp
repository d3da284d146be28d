// SPDX-License-Identifier: GPL-3.0-or-later
// The page's densities as its pictures' srcset writes them, against "%g" of the same C library,
// run under node: every hundredth and sixty-fourth up to 10 (ties at the sixth digit among them),
// the neighbours of a rounding boundary and of the range's ends, and doubles spread over the range.
#include "platform/web/DensityText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

int main()
{
    std::vector<double> ratios;
    for (int k = 1; k <= 1000; ++k)
        ratios.push_back(k / 100.0);
    for (int k = 1; k <= 640; ++k)
        ratios.push_back(k / 64.0);
    for (const double edge : {0.0001, 0.000999999, 0.00099999949, 0.00099999951, 1.000005, 1.0000050000000001, 1.015625,
                              9.999995, 9.9999949999999, 99999.95, 123456.5, 123457.5, 999999.49})
        for (const double ratio : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 1e7)})
            ratios.push_back(ratio);
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> logarithm(std::log(0.0001), std::log(999999.0));
    for (int k = 0; k < 100000; ++k)
        ratios.push_back(std::exp(logarithm(random)));

    int failures = 0;
    for (const double ratio : ratios) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%g", ratio);
        const std::string written = densityText(ratio);
        if (written != expected && ++failures <= 20)
            std::printf("%.17g: %s, not %s\n", ratio, written.c_str(), expected);
    }
    std::printf("%zu ratios, %d written otherwise\n", ratios.size(), failures);
    return failures == 0 ? 0 : 1;
}
