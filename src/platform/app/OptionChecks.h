// Checks for command-line values that tell a person, in one line, what they gave and what the
// option takes: "--frames: got 'abc', expected a whole number from 0 to 2147483647".
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace eng {

// A whole number in [min, max], written in plain decimal (no "12x", no "1e3", no "0x10").
CLI::Validator WholeNumber(long long min, long long max);

// A finite number of seconds above 0 and at most max.
CLI::Validator Seconds(double max);

// WIDTHxHEIGHT, each from min to max: "405x720".
CLI::Validator Size(int min, int max);

// An http:// or https:// address.
CLI::Validator WebAddress();

// Parses WIDTHxHEIGHT exactly; false on anything else (trailing text included).
bool ParseSize(const std::string& s, int& width, int& height);

// The message for a command-line error: the error itself, on one line.
std::string OneLineFailure(const CLI::App* app, const CLI::Error& e);

}  // namespace eng
