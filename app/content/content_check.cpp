/*
 * Checks story content and stops at the first broken rule, which comes back as one message.
 * checkContent works on texts and timings alone: it splits each sentence into words and runs the
 * word, length, timing and activity rules in that order, because later rules index by what earlier
 * ones have proved. checkActivityOutlines reads an outline file for each subscene and judges its
 * rectangles against the picture and the tap band. The rule functions return a fault without its
 * place, which the caller puts in front. The two require functions turn a fault into
 * fw::ContentError.
 */
#include "app/content/content_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/content/resource_paths.h"
#include "app/content/scene_exceptions.h"
#include "app/scene/scene_state.h"
#include "platform/regular_file.h"

namespace {

using Rule = std::optional<std::string>;

const char* const kOrdinals[] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth"};

// Takes a zero-based index: 3 gives "fourth", while 8 is past the table and gives "word 9".
std::string ordinal(std::size_t i) {
  return i < std::size(kOrdinals) ? kOrdinals[i] : "word " + std::to_string(i + 1);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// A stream's default format keeps messages short: 120 prints as "120", where std::to_string would
// give "120.000000".
std::string number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The cast is needed because isalpha is undefined for negative values, which a plain char can hold
// for bytes beyond ASCII.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Keeps empty pieces, so a doubled, leading or trailing space yields an empty word, which
// sentenceRule rejects. An empty sentence yields one empty word, so the result always has a
// back().
std::vector<std::string> splitAtSpaces(const std::string& sentence) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = sentence.find(' ', start);
    // After the last space `end` is npos; the count is then larger than what remains and substr
    // stops at the end of the text.
    words.push_back(sentence.substr(start, end - start));
    if (end == std::string::npos) return words;
    start = end + 1;
  }
}

// The word as the sentence layout compares it with the activity word: apostrophes, commas, spaces
// and full stops removed.
std::string matchForm(const std::string& word) {
  std::string out;
  for (char c : word)
    if (c != '\'' && c != ',' && c != ' ' && c != '.') out += c;
  return out;
}

Rule sentenceRule(const std::string& sentence, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (w.empty()) return "sentence " + quoted(sentence) + " must be words separated by single spaces";
  for (const std::string& w : words) {
    // `body` is the length without trailing punctuation: 3 for "cat!", 0 for "?!", which then
    // fails. A comma inside a word stays in the body and fails too.
    std::size_t body = w.size();
    while (body > 0 && std::string_view(".,!?").find(w[body - 1]) != std::string_view::npos) --body;
    // The letter test is separate because a word of apostrophes alone would pass the character
    // test.
    bool hasLetter = false, wellFormed = body > 0;
    for (std::size_t i = 0; i < body; ++i) {
      hasLetter = hasLetter || isLetter(w[i]);
      wellFormed = wellFormed && (isLetter(w[i]) || w[i] == '\'');
    }
    if (!wellFormed || !hasLetter)
      return "word " + quoted(w) + " of the sentence must be letters (and apostrophes) with its punctuation attached";
  }
  return std::nullopt;
}

// Needs `words` to be at most k - 1, which checkContent tests first, so that t[words] exists. With
// 3 words and K = 5, columns 0 to 2 are word starts, 3 is the end moment and 4 repeats it.
Rule timingRule(const std::vector<float>& t, std::size_t words, std::size_t k) {
  if (t.size() != k)
    return "timing has " + std::to_string(t.size()) + " columns; this scene needs K = " + std::to_string(k);
  // Written as a negated comparison so that a NaN fails as well; the loop below does the same.
  if (!(t[0] > 0)) return "timing column 0 is " + number(t[0]) + "; the first word must start after 0";
  for (std::size_t i = 1; i <= words; ++i)
    if (!(t[i] > t[i - 1]))
      return "timing column " + std::to_string(i) + " (" + number(t[i]) + ") must come after column " +
             std::to_string(i - 1) + " (" + number(t[i - 1]) + ")";
  for (std::size_t i = words + 1; i < k; ++i)
    if (t[i] != t[words])
      return "timing column " + std::to_string(i) + " (" + number(t[i]) + ") must repeat the end moment " +
             number(t[words]);
  return std::nullopt;
}

Rule activityRule(const std::string& w, const std::vector<std::string>& words, int scene, int subscene) {
  const std::string word = "activity word " + quoted(w);
  if (w.empty() || w.size() > 4)
    return word + " has " + std::to_string(w.size()) + " letters; 1 to 4 are allowed";
  for (char c : w)
    if (!isLetter(c)) return word + " must be letters only";
  // Word indexes in rising order. The comparison respects case, and matchForm keeps "!" and "?",
  // so "cat!" does not count as "cat" while "cat," does.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (matchForm(words[i]) == w) at.push_back(i);
  if (at.empty()) return word + " does not occur in its sentence";
  if (activityIsRepeated(scene, subscene)) {
    const auto second = static_cast<std::size_t>(kRepeatedActivitySecondWord);
    if (at.size() != 2 || at[0] != second)
      return word + " must occur twice in its sentence: as the " + ordinal(second) + " word and once after it";
  } else if (at.size() != 1) {
    return word + " occurs " + std::to_string(at.size()) + " times in its sentence; it must occur once";
  }
  if (activityIsSentenceFinal(scene, subscene)) {
    // Compares the word as written, not its matchForm, because the full stop itself is required
    // here.
    if (words.back() != w + ".") return word + " must be the last word of its sentence, followed by \".\"";
  } else if (matchForm(words.back()) == w) {
    return word + " ends its sentence; only the subscenes listed as sentence-final may";
  }
  return std::nullopt;
}

// Scene 1 tells its story in a 2-, a 3- and a 4-word sentence, each ending in ".", with
// the activity words at the second, second and third word.
Rule firstSceneRule(std::size_t n, const std::string& w, const std::vector<std::string>& words) {
  static constexpr std::size_t kWords[] = {2, 3, 4};
  static constexpr std::size_t kActivityAt[] = {1, 1, 2};
  // The count is tested first so that the zero-based kActivityAt[n] is a valid index. The back()
  // calls below rely on sentenceRule having ruled out empty words.
  if (words.size() != kWords[n]) return "the sentence must have " + std::to_string(kWords[n]) + " words";
  if (words.back().back() != '.') return "the sentence must end in \".\"";
  if (matchForm(words[kActivityAt[n]]) != w)
    return "activity word " + quoted(w) + " must be the " + ordinal(kActivityAt[n]) + " word of the sentence";
  return std::nullopt;
}

// Scenes come in zero-based and subscenes one-based: scene 4, subscene 2 reads "scene 5 subscene
// 2". Subscene 0 leaves that part out, for faults of the whole scene.
std::string place(const std::string& file, std::size_t scene, std::size_t subscene = 0) {
  std::string p = file + ": scene " + std::to_string(scene + 1);
  if (subscene > 0) p += " subscene " + std::to_string(subscene);
  return p + ": ";
}

}  // namespace

std::optional<std::string> checkContent(const fw::StoryContent& content, const std::string& file) {
  std::map<std::string, std::pair<std::size_t, std::size_t>> seen;  // activity word (lower case) -> place
  for (std::size_t s = 0; s < content.scenes.size(); ++s) {
    const fw::SceneContent& scene = content.scenes[s];
    const std::size_t k = kTimingColumns[s];

    bool titleOk = !scene.title.empty();
    for (char c : scene.title) titleOk = titleOk && (isLetter(c) || c == ' ');
    if (!titleOk) return place(file, s) + "title " + quoted(scene.title) + " may hold only letters and spaces";

    std::size_t longest = 0;
    for (std::size_t n = 0; n < 3; ++n) {
      const fw::SubsceneContent& sub = scene.subscenes[n];
      const std::vector<std::string> words = splitAtSpaces(sub.sentence);
      const std::string at = place(file, s, n + 1);
      if (Rule r = sentenceRule(sub.sentence, words)) return at + *r;
      // One column is kept for the end moment, so K = 5 allows 4 words. This must precede
      // timingRule, which indexes by the word count.
      if (words.size() > k - 1)
        return at + "the sentence has " + std::to_string(words.size()) + " words; K = " + std::to_string(k) +
               " allows at most " + std::to_string(k - 1);
      longest = std::max(longest, words.size());
      if (Rule r = timingRule(sub.timing, words.size(), k)) return at + *r;
      if (Rule r = activityRule(sub.activity, words, static_cast<int>(s), static_cast<int>(n + 1))) return at + *r;
      if (s == 0)
        if (Rule r = firstSceneRule(n, sub.activity, words)) return at + *r;
      // try_emplace leaves an existing entry alone, so on a duplicate `it` holds the first place.
      // Lower case makes "Cat" and "cat" collide.
      const auto [it, fresh] = seen.try_emplace(lower(sub.activity), s, n + 1);
      if (!fresh)
        return at + "activity word " + quoted(sub.activity) + " is also the activity word of scene " +
               std::to_string(it->second.first + 1) + " subscene " + std::to_string(it->second.second);
    }
    // No sentence can be longer than k - 1 by now, so a mismatch means all three are too short for
    // the scene's K.
    if (longest != k - 1)
      return place(file, s) + "the longest sentence has " + std::to_string(longest) + " words; K = " +
             std::to_string(k) + " needs " + std::to_string(k - 1);
  }
  return std::nullopt;
}

void requireValidContent(const fw::StoryContent& content, const std::string& file) {
  if (std::optional<std::string> broken = checkContent(content, file)) throw fw::ContentError(*broken);
}

namespace {

constexpr float kFingerRoom = 120;  // a finger's margin of 60 on either side
constexpr float kMaxPartW = 1400, kMaxPartH = 1200;
constexpr std::size_t kMaxOutlineBytes = 64 * 1024;

Rule partRule(const fw::Rect& r) {
  const std::string part = "part [" + number(r.x) + ", " + number(r.y) + ", " + number(r.w) + ", " + number(r.h) + "]";
  if (!(r.w >= kFingerRoom && r.h >= kFingerRoom))
    return part + " is smaller than a finger's room of " + number(kFingerRoom) + " x " + number(kFingerRoom);
  if (r.w > kMaxPartW || r.h > kMaxPartH)
    return part + " is bigger than " + number(kMaxPartW) + " x " + number(kMaxPartH) + ": the object would be no find";
  // The picture's bounds come from the centerAllign of a default-constructed ScenePlayState, so
  // changing that default moves the limits tested here.
  const fw::Rect P = scenePictureRect(ScenePlayState{}.centerAllign, fw::kDesignSize);
  if (r.x < P.x || r.y < P.y || r.x + r.w > P.x + P.w || r.y + r.h > P.y + P.h) return part + " lies outside the picture";
  return std::nullopt;
}

// Whether a finger's room of the part lies in the tap band of the canvas, which every window shows.
bool reachesTheTapBand(const fw::Rect& r) {
  // Width and height of the part's overlap with the band, negative when they lie apart. A part at
  // x -20 with width 130 has only 110 on the canvas and fails.
  const float overlapW = std::min(r.x + r.w, fw::kDesignSize.x) - std::max(r.x, 0.0f);
  const float overlapH = std::min(r.y + r.h, fw::kDesignSize.y - kPictureTapBottomGap) - std::max(r.y, kPictureTapTop);
  return overlapW >= kFingerRoom && overlapH >= kFingerRoom;
}

}  // namespace

std::optional<std::string> checkActivityOutlines(const fw::StoryContent& content, const std::string& resourcesDir,
                                                 ActivityOutlines& outlines) {
  for (std::size_t s = 0; s < content.scenes.size(); ++s)
    for (std::size_t n = 0; n < 3; ++n) {
      const std::string& word = content.scenes[s].subscenes[n].activity;
      const std::string file = resourcesDir + "/" +
                               respath::activityOutline(content.scenes[s].title, static_cast<int>(n + 1)) +
                               respath::kOutlineExtension;
      const fw::FileText read = fw::readRegularFile(file, kMaxOutlineBytes);
      if (read.outcome == fw::FileText::Outcome::Missing)
        return file + ": missing: the outline of the activity word " + quoted(word) + " in its picture";
      if (read.outcome == fw::FileText::Outcome::Failed) return file + ": cannot be read (" + read.error + ")";
      // Tested before parsing, so that an overlong file is reported as such and not as broken
      // JSON.
      if (read.cut) return file + ": longer than " + std::to_string(kMaxOutlineBytes) + " bytes";
      // Parsed straight into the caller's table, so after a fault the table is only partly filled.
      ActivityOutline& outline = outlines[s][n];
      if (Rule r = parseActivityOutline(read.text, word, outline)) return file + ": " + *r;
      for (const fw::Rect& part : outline.parts)
        if (Rule r = partRule(part)) return file + ": " + *r;
      // One part in the band is enough, though each had to pass partRule. The parser has already
      // refused an empty list.
      if (std::none_of(outline.parts.begin(), outline.parts.end(), reachesTheTapBand))
        return file + ": no part is where a tap on the picture lands (x 0 to 2048, y " + number(kPictureTapTop) + " to " +
               number(fw::kDesignSize.y - kPictureTapBottomGap) + ")";
    }
  return std::nullopt;
}

ActivityOutlines requireActivityOutlines(const fw::StoryContent& content, const std::string& resourcesDir) {
  ActivityOutlines outlines;
  // Throwing here keeps a partly filled table from reaching the caller.
  if (std::optional<std::string> broken = checkActivityOutlines(content, resourcesDir, outlines))
    throw fw::ContentError(*broken);
  return outlines;
}
