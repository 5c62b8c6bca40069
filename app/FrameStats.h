#pragma once
// FrameStats (--frame-stats): how long the frames of each scene took to run, in
// real time, logged as the count, the mean and the 95th percentile when the scene
// changes and at exit ("frame stats Level1: 3600 frames, mean 4.21 ms, 95th
// percentile 6.80 ms").
#include <string>
#include <vector>

namespace app {

class FrameStats {
public:
    struct Summary {
        std::string scene;
        size_t frames = 0;
        double meanMs = 0.0;
        double p95Ms = 0.0;  // nearest rank: 95 % of the frames took no longer
    };

    /// One frame of `scene` that took `seconds`; a new scene first closes the last one's figures.
    void Add(const std::string& scene, double seconds);
    /// Closes the current scene's figures (at exit).
    void Finish();
    /// Every closed scene's figures, in the order the scenes ran.
    const std::vector<Summary>& summaries() const { return summaries_; }

private:
    void Close();

    std::string scene_;
    std::vector<double> seconds_;
    std::vector<Summary> summaries_;
};

}  // namespace app
