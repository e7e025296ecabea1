/*
 * Sorts a figure's values once and reads three percentiles off the sorted list.
 */
#include "app/sim/SeedSpread.h"

#include <algorithm>
#include <cmath>

namespace sim {

double SeedSpread::Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    // For 10, 20, 30, 40 and q 0.1 the rank is 0.3, so the result is 10 + 10 * 0.3 = 13.
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At q = 1 there is no next value, so the last one stands for both.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double part = rank - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * part;
}

SeedSpread SeedSpread::Of(std::vector<double> values) {
    SeedSpread spread;
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    spread.runs = static_cast<int>(values.size());
    spread.p10 = Quantile(values, 0.1);
    spread.median = Quantile(values, 0.5);
    spread.p90 = Quantile(values, 0.9);
    return spread;
}

}  // namespace sim
