/*
 * Gathers frame times for one scene at a time and reduces each batch to a summary. Add closes the
 * batch when the scene name changes; the last batch is closed only by Finish. A scene that is
 * entered again gets a second summary.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/Log.h"

namespace app {

void FrameStats::Add(const std::string& scene, double seconds) {
    if (scene != scene_) {
        Close();
        scene_ = scene;
    }
    seconds_.push_back(seconds);
}

void FrameStats::Finish() {
    Close();
}

void FrameStats::Close() {
    // Covers the very first Add and a repeated Finish, where there is nothing to sum up.
    if (seconds_.empty()) return;
    Summary summary;
    summary.scene = scene_;
    summary.frames = seconds_.size();
    summary.meanMs = std::accumulate(seconds_.begin(), seconds_.end(), 0.0) * 1000.0 /
                     static_cast<double>(seconds_.size());
    std::sort(seconds_.begin(), seconds_.end());
    // With 30 frames, 0.95 * 30 = 28.5 rounds up to rank 29, which is index 28 of the sorted
    // times.
    const auto rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(seconds_.size())));
    summary.p95Ms = seconds_[std::max<size_t>(rank, 1) - 1] * 1000.0;
    seconds_.clear();
    char line[160];
    std::snprintf(line, sizeof line, "frame stats %s: %zu frames, mean %.2f ms, 95th percentile %.2f ms",
                  summary.scene.c_str(), summary.frames, summary.meanMs, summary.p95Ms);
    engine::Log::Info(line);
    summaries_.push_back(std::move(summary));
}

}  // namespace app
