#pragma once
// Which axes a web joystick reports.
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };
