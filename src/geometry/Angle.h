#pragma once

// Every angle of the program is in radians computed with this value of pi;
// only the math library's own functions work with the exact one.
constexpr double PI = 3.14159;
constexpr double DEGREE = PI / 180;
