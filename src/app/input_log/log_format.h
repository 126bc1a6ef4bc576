// The text of the input log's lines: locale-free number forms and the line layout.
#pragma once

#include <string>
#include <string_view>

namespace brask::app {

// "{:9.3}  {}\n": the seconds with three decimals right-aligned in nine characters (wider when longer),
// two spaces, the event text and a line feed.
std::string log_line(float seconds, std::string_view event);

// A coordinate as a whole number: nearest, ties to even, the sign kept (-0.4 gives "-0").
std::string log_coordinate(float value);

// The shortest text that reads back as the same single-precision number ("1", "1.5", "1.25").
std::string shortest_float(float value);

} // namespace brask::app
