#pragma once

#include <string>

// Measures speed and memory, and gives the figures as one JSON line; the README says what each one means. It
// must be the first thing that its process does, since start-up is among them.
std::string RunBench();
