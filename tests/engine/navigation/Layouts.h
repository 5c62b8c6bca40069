#pragma once
// Small level layouts shared by the navigation tests.
#include "engine/navigation/NavGrid.h"

namespace test {

/// 40 x 40 m of open ground with one 10 x 10 m building in the middle.
inline engine::NavGridSettings OneBuilding() {
    engine::NavGridSettings settings;
    settings.groundMin = {0, 0};
    settings.groundMax = {40, 40};
    settings.obstacles = {engine::NavBox{{20, 20}, {5, 5}, 0}};
    return settings;
}

/// A 60 x 60 m block: a 10 m wide ring road along the edges, a 4 m pavement
/// ring inside it and a 32 x 32 m building in the middle.
/// Areas: 0 "Walkable", 1 "Road", 2 "Pavement".
inline engine::NavGridSettings RingRoadBlock() {
    engine::NavGridSettings settings;
    settings.groundMin = {0, 0};
    settings.groundMax = {60, 60};
    settings.areaNames = {"Walkable", "Road", "Pavement"};
    settings.areas = {
        {engine::NavBox::FromCorners({0, 0}, {60, 60}), 1},
        {engine::NavBox::FromCorners({10, 10}, {50, 50}), 2},
    };
    settings.obstacles = {engine::NavBox::FromCorners({14, 14}, {46, 46})};
    return settings;
}

}  // namespace test
