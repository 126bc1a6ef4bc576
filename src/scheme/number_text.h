// Locale-free text of numbers: integers in decimal, floats by the printer's rule (shortest digits that
// read back, never an exponent).
#pragma once

#include <cstdint>
#include <string>

namespace brask::scheme {

void append_integer(std::string& out, std::int64_t value);

// Integral floats below 1e15 in magnitude get ".0"; every other float prints its shortest round-trip
// digits positionally, padded with zeros. "NaN", "inf" and "-inf" for the special values.
void append_float(std::string& out, double value);

}  // namespace brask::scheme
