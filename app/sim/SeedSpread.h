// SeedSpread: how one figure spreads over the seeds of a report: how many runs gave it,
// and its 10th, 50th and 90th percentile. Percentiles interpolate linearly between the
// two nearest ranks (rank q * (n - 1) of the sorted values), so an even count's median
// is the mean of the middle two and one run's percentiles are all its own value.
#pragma once

#include <vector>

namespace sim {

struct SeedSpread {
    int runs = 0;  // values the figures were taken over; 0 leaves them at 0
    double p10 = 0.0;
    double median = 0.0;
    double p90 = 0.0;

    static SeedSpread Of(std::vector<double> values);
    // The q-quantile (0..1) of values sorted ascending; 0 for none.
    static double Quantile(const std::vector<double>& sorted, double q);
};

}  // namespace sim
