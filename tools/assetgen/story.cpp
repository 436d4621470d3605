/*
 * Turns the story's JSON into a Story and prints a Story back as JSON. readStory stops with a
 * BuildError at the first malformed scene, so later code can index ten scenes of three subscenes
 * without checking. It leaves the timings and thresholds alone; buildSpeech fills those in, and
 * has to run before writeStory prints them. Words are matched and deduplicated by their
 * spokenForm.
 */
#include "story.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "common.h"

namespace ag {

using nlohmann::json;

// One more than the longest sentence's word count, because a timing row holds a start for each
// word and then the end moment. With sentences of 4, 6 and 5 words this gives 7, and buildSpeech
// pads the shorter rows to that length.
int Scene::columns() const {
  std::size_t longest = 0;
  for (const auto& s : subscenes) longest = std::max(longest, s.words.size());
  return static_cast<int>(longest) + 1;
}

namespace {

// Runs of spaces are not merged: "a  b" gives "a", "", "b", and an empty sentence gives one empty
// word. readStory relies on those empty entries to reject stray spaces.
std::vector<std::string> splitWords(const std::string& sentence) {
  std::vector<std::string> words;
  std::string cur;
  for (char c : sentence) {
    if (c == ' ') {
      words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  words.push_back(cur);
  return words;
}

}  // namespace

// Case and all other characters are kept, so "Don't," becomes "Dont". A word made only of the
// dropped characters comes out empty.
std::string spokenForm(const std::string& word) {
  std::string out;
  for (char c : word)
    if (c != '\'' && c != ',' && c != ' ' && c != '.' && c != '!') out += c;
  return out;
}

Story readStory(const fs::path& file) {
  const std::string name = file.string();
  json doc;
  try {
    doc = json::parse(readFile(file));
  } catch (const json::parse_error& e) {
    throw BuildError(name + ": not valid JSON: " + e.what());
  }
  if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].size() != 10)
    throw BuildError(name + ": expected \"scenes\" with exactly ten scenes");
  Story story;
  for (std::size_t s = 0; s < 10; ++s) {
    const json& js = doc["scenes"][s];
    const std::string where = name + ": scene " + std::to_string(s + 1);
    if (!js.is_object() || !js.contains("title") || !js["title"].is_string())
      throw BuildError(where + ": missing \"title\"");
    Scene& scene = story.scenes[s];
    scene.title = js["title"].get<std::string>();
    // Explicit ASCII ranges keep the test independent of the locale. buildSpeech builds the phrase
    // clips' names from this title.
    if (scene.title.empty() || !std::all_of(scene.title.begin(), scene.title.end(), [](char c) {
          return c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }))
      throw BuildError(where + ": title \"" + scene.title + "\" must be letters and spaces only");
    if (!js.contains("subscenes") || !js["subscenes"].is_array() || js["subscenes"].size() != 3)
      throw BuildError(where + ": expected exactly three subscenes");
    for (std::size_t n = 0; n < 3; ++n) {
      const json& jn = js["subscenes"][n];
      const std::string at = where + " subscene " + std::to_string(n + 1);
      if (!jn.is_object() || !jn.contains("sentence") || !jn["sentence"].is_string() || !jn.contains("activity") ||
          !jn["activity"].is_string())
        throw BuildError(at + ": expected \"sentence\" and \"activity\" texts");
      Subscene& sub = scene.subscenes[n];
      sub.sentence = jn["sentence"].get<std::string>();
      sub.activity = jn["activity"].get<std::string>();
      sub.words = splitWords(sub.sentence);
      for (const auto& w : sub.words)
        if (spokenForm(w).empty()) throw BuildError(at + ": \"" + sub.sentence + "\" has an empty word");
      if (sub.words.size() > 8) throw BuildError(at + ": more than 8 words");
      // The activity is compared as written, only the sentence word is stripped: "Dont" matches
      // "Don't", but an activity spelled "Don't" never matches.
      const bool found = std::any_of(sub.words.begin(), sub.words.end(),
                                     [&](const std::string& w) { return spokenForm(w) == sub.activity; });
      if (!found) throw BuildError(at + ": activity word \"" + sub.activity + "\" is not in its sentence");
    }
  }
  return story;
}

void writeStory(const fs::path& file, const Story& story) {
  // Written by hand so numbers keep two decimals and the file reads like the source.
  auto num = [](double v) {
    std::ostringstream ss;
    ss << std::fixed << std::setprecision(2) << v;
    return ss.str();
  };
  // Dumping through json adds the quotes and escapes what the text contains.
  auto str = [](const std::string& s) { return json(s).dump(); };
  std::ostringstream out;
  out << "{\n  \"scenes\": [\n";
  for (std::size_t s = 0; s < 10; ++s) {
    const Scene& scene = story.scenes[s];
    out << "    {\n      \"title\": " << str(scene.title) << ",\n      \"threshold\": " << num(scene.threshold)
        << ",\n      \"subscenes\": [\n";
    for (std::size_t n = 0; n < 3; ++n) {
      const Subscene& sub = scene.subscenes[n];
      out << "        { \"sentence\": " << str(sub.sentence) << ", \"activity\": " << str(sub.activity)
          << ", \"timing\": [";
      for (std::size_t i = 0; i < sub.timing.size(); ++i) out << (i ? ", " : "") << num(sub.timing[i]);
      out << "] }" << (n < 2 ? "," : "") << "\n";
    }
    out << "      ]\n    }" << (s < 9 ? "," : "") << "\n";
  }
  out << "  ]\n}\n";
  writeFile(file, out.str());
}

// Lists words in order of first appearance; the set only tests membership. Case counts, so "Run,
// Sam, run." gives "Run", "Sam" and "run".
std::vector<std::string> spokenWords(const Story& story) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& scene : story.scenes)
    for (const auto& sub : scene.subscenes) {
      for (const auto& w : sub.words)
        if (seen.insert(spokenForm(w)).second) out.push_back(spokenForm(w));
      if (seen.insert(sub.activity).second) out.push_back(sub.activity);
    }
  return out;
}

}  // namespace ag
