#pragma once
// The state of a garage vehicle, kept in its BikeItem (stored as int).
enum class CarState : int {
    Not = 0,    // not owned
    Owned = 1,  // owned, not in use
    Used = 2,   // owned and in use
};
