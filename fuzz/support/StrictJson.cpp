#include "StrictJson.h"

#include <set>
#include <vector>

namespace fuzzsupport {
namespace {

using Json = nlohmann::json;

// Reads the events of a parse, keeping the members seen in each open object.
class DuplicateMembers final : public nlohmann::json_sax<Json> {
 public:
  std::string error;

  bool null() override { return true; }
  bool boolean(bool /*value*/) override { return true; }
  bool number_integer(number_integer_t /*value*/) override { return true; }
  bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
  bool string(string_t& /*value*/) override { return true; }
  bool binary(binary_t& /*value*/) override { return true; }
  bool start_object(std::size_t /*elements*/) override {
    open_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    if (open_.empty() || !open_.back().insert(name).second) {
      error = "member \"" + name + "\" given twice";
      return false;
    }
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) override {
    // An array holds no members of its own; its objects get their own sets.
    return true;
  }
  bool end_array() override { return true; }
  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  std::vector<std::set<std::string>> open_;
};

}  // namespace

std::optional<nlohmann::json> parseStrictJson(std::string_view text, std::string& error) {
  DuplicateMembers members;
  if (!Json::sax_parse(text, &members, nlohmann::detail::input_format_t::json, true, false)) {
    error = members.error.empty() ? "not JSON" : members.error;
    return std::nullopt;
  }
  try {
    return Json::parse(text, nullptr, true, false);
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace fuzzsupport
