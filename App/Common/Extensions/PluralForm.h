#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Picks one of up to three ";"-separated word forms for `count`: the form for one (1, 21, 101 …), for a few
// (2–4, 22–24 …) or for many (0, 5–20, 25–30 …). A missing second or third form falls back to the first.
std::string pluralForm(std::string_view forms, std::int64_t count);
