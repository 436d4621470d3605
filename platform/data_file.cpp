#include "platform/data_file.h"

#include <algorithm>

namespace fw {

namespace {

using nlohmann::json;

// Finds where the text stops being JSON and why, in words of the JSON library without the excerpt
// of the input it adds to some of them.
class ErrorLocator : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) override {
    failed = true;
    position = at;
    what = describe(e);
    return false;
  }

  bool failed = false;
  std::size_t position = 0;  // characters read when the error was found
  std::string what;

 private:
  static std::string describe(const nlohmann::detail::exception& e) {
    if (e.id / 100 == 4) return "a number out of range";  // out_of_range: its message quotes the number
    std::string m = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while parsing
    // value - invalid literal; last read: '<input>'": keep what lies between the place and the
    // excerpt.
    if (const std::size_t column = m.find(", column "); column != std::string::npos) {
      const std::size_t colon = m.find(": ", column);
      m = colon == std::string::npos ? std::string() : m.substr(colon + 2);
    } else {
      m = m.substr(std::min(m.size(), m.find("] ") + 2));
    }
    if (const std::size_t excerpt = m.find("; last read"); excerpt != std::string::npos) m.resize(excerpt);
    return m.empty() ? "syntax error" : m;
  }
};

}  // namespace

DataText readDataFile(const std::string& file, std::size_t maxBytes) {
  FileText f = readRegularFile(file, maxBytes);
  DataText d;
  if (f.outcome == FileText::Outcome::Missing) {
    d.missing = true;
    d.error = file + ": not found";
  } else if (f.outcome == FileText::Outcome::Failed) {
    d.error = file + (f.error == "not a regular file" ? ": " + f.error : ": cannot be read (" + f.error + ")");
  } else if (f.cut) {
    d.error = file + ": larger than " + std::to_string(maxBytes) + " bytes, the limit for this file";
  } else {
    d.text = std::move(f.text);
  }
  return d;
}

bool parseJson(const std::string& text, const std::string& file, json& out, std::string& error) {
  try {
    out = json::parse(text);
    return true;
  } catch (const json::exception&) {
    // Located below; the exception's own message may quote the input.
  }
  ErrorLocator locator;
  json::sax_parse(text, &locator);
  const std::size_t at = std::min(locator.position, text.size());
  const std::size_t last = at > 0 ? at - 1 : 0;  // the character the error was found at
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(last), '\n'));
  const std::size_t lineStart = last == 0 ? 0 : text.rfind('\n', last - 1) + 1;  // npos + 1 = 0
  error = file + ": line " + std::to_string(line) + ", column " + std::to_string(last - lineStart + 1) +
          ": not valid JSON (" + (locator.failed ? locator.what : "syntax error") + ")";
  return false;
}

std::optional<std::string> unknownKey(const nlohmann::json& j, std::initializer_list<const char*> keys) {
  for (const auto& [key, v] : j.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) return key;
  }
  return std::nullopt;
}

}  // namespace fw
