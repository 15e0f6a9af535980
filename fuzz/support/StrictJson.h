// JSON read as strictly as the format allows, for checking what a program writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fuzzsupport {

// The value text is, or nullopt with why in error: text must be one JSON value and nothing
// else, valid UTF-8, without comments, and with no member named twice in an object (a
// reader keeps one of the two, and which one differs from reader to reader).
std::optional<nlohmann::json> parseStrictJson(std::string_view text, std::string& error);

}  // namespace fuzzsupport
