// The committed files the tests read.
#pragma once

#include <string>

namespace testsupport {

// The text of a fixture file under tests/fixtures.
std::string fixtureText(const std::string& name);
// The text of a shipped example under examples.
std::string exampleText(const std::string& name);

}  // namespace testsupport
