#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kstest {

// 16-bit samples at a rate, as OpenAL Soft's wave-file driver wrote them.
struct Recording {
    int rate = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }

    // Seconds of samples louder than the threshold.
    double loudSeconds(int threshold = 1000) const {
        int loud = 0;
        for (std::int16_t s : samples)
            loud += std::abs(s) > threshold ? 1 : 0;
        return static_cast<double>(loud) / rate;
    }
    int peak() const {
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    // Samples at either end of the 16-bit range: where the mix was clipped.
    int fullScaleSamples() const {
        return static_cast<int>(std::count_if(samples.begin(), samples.end(),
                                              [](std::int16_t s) { return s == INT16_MAX || s == INT16_MIN; }));
    }
    // Whether the last seconds of the recording are silent.
    // The longest silence, in seconds, between the first and the last
    // sample louder than the threshold.
    double longestQuietBetweenSounds(int threshold = 100) const {
        std::size_t longest = 0, run = 0;
        bool heard = false;
        for (std::int16_t s : samples) {
            if (std::abs(s) > threshold) {
                if (heard)
                    longest = std::max(longest, run);
                heard = true;
                run = 0;
            } else {
                ++run;
            }
        }
        return static_cast<double>(longest) / rate;
    }
    bool endsInSilence(double seconds) const {
        const std::size_t tail = static_cast<std::size_t>(seconds * rate);
        if (samples.size() < tail)
            return false;
        return silentFrom(samples.size() - tail, samples.size());
    }
    // Whether the samples from one time to another are silent.
    bool silentBetween(double from, double to) const {
        const std::size_t end = std::min(samples.size(), static_cast<std::size_t>(to * rate));
        return silentFrom(static_cast<std::size_t>(from * rate), end);
    }

private:
    bool silentFrom(std::size_t begin, std::size_t end) const {
        for (std::size_t i = begin; i < end; ++i)
            if (std::abs(samples[i]) > 100)
                return false;
        return true;
    }
};

} // namespace kstest
