/*
 * Walks a story scene by scene and gives up at the first broken rule, reported as a message or
 * thrown as fw::ContentError. checkContent splits each sentence once and passes the same word list
 * to the rule helpers, which return an empty optional when satisfied. Their order matters:
 * sentenceRule rejects empty words before firstSceneRule reads the last word's final character,
 * and the word limit is tested before timingRule indexes the row by word count. Scene indices
 * count from 0 here but from 1 in messages.
 */
#include "app/content/content_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/content/scene_exceptions.h"

namespace {

using Rule = std::optional<std::string>;

const char* const kOrdinals[] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth"};

std::string ordinal(std::size_t i) {
  // The index counts from 0: 3 gives "fourth", and 8, past the table, gives "word 9".
  return i < std::size(kOrdinals) ? kOrdinals[i] : "word " + std::to_string(i + 1);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The cast matters because char may be signed and std::isalpha is undefined for negative values
// other than EOF.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Returns at least one element. Leading, trailing or doubled spaces, or an empty sentence, yield
// empty words, which sentenceRule relies on to detect bad spacing. For the last word, end is npos
// and the oversized length makes substr take the rest.
std::vector<std::string> splitAtSpaces(const std::string& sentence) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = sentence.find(' ', start);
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
    // Trailing punctuation is peeled off first, so "can't!" leaves a body of 5 characters. A word
    // of punctuation alone leaves 0 and fails, as does a mark inside the body, as in "a.b".
    std::size_t body = w.size();
    while (body > 0 && std::string_view(".,!?").find(w[body - 1]) != std::string_view::npos) --body;
    bool hasLetter = false, wellFormed = body > 0;
    for (std::size_t i = 0; i < body; ++i) {
      hasLetter = hasLetter || isLetter(w[i]);
      wellFormed = wellFormed && (isLetter(w[i]) || w[i] == '\'');
    }
    // hasLetter catches a body made only of apostrophes, which wellFormed alone would accept.
    if (!wellFormed || !hasLetter)
      return "word " + quoted(w) + " of the sentence must be letters (and apostrophes) with its punctuation attached";
  }
  return std::nullopt;
}

Rule timingRule(const std::vector<float>& t, std::size_t words, std::size_t k) {
  // The size test comes first because the later checks index columns up to k - 1.
  if (t.size() != k)
    return "timing has " + std::to_string(t.size()) + " columns; this scene needs K = " + std::to_string(k);
  // Written as a negated comparison so that NaN is rejected too.
  if (!(t[0] > 0)) return "timing column 0 is " + number(t[0]) + "; the first word must start after 0";
  // The bound includes column words, the end moment. With K = 5 and 3 words, columns 0 to 2 are
  // starts, column 3 is the end and column 4 must equal column 3.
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
  std::vector<std::size_t> at;
  // The comparison is case-sensitive, and matchForm keeps "!" and "?", so neither "Cat" nor "cat!"
  // counts as "cat". An apostrophe is dropped, so "it's" matches "its".
  for (std::size_t i = 0; i < words.size(); ++i)
    if (matchForm(words[i]) == w) at.push_back(i);
  if (at.empty()) return word + " does not occur in its sentence";
  if (activityIsRepeated(scene, subscene)) {
    const auto second = static_cast<std::size_t>(kRepeatedActivitySecondWord);
    // The first match must sit at index 3, the fourth word; the second may be anywhere later,
    // except last, which the sentence-final test below refuses.
    if (at.size() != 2 || at[0] != second)
      return word + " must occur twice in its sentence: as the " + ordinal(second) + " word and once after it";
  } else if (at.size() != 1) {
    return word + " occurs " + std::to_string(at.size()) + " times in its sentence; it must occur once";
  }
  if (activityIsSentenceFinal(scene, subscene)) {
    // Compares the raw word, so "cat." passes while "cat" and "cat!" do not.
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
  // Word indices from 0, so 1, 1, 2 mean the second, second and third word.
  static constexpr std::size_t kActivityAt[] = {1, 1, 2};
  if (words.size() != kWords[n]) return "the sentence must have " + std::to_string(kWords[n]) + " words";
  if (words.back().back() != '.') return "the sentence must end in \".\"";
  if (matchForm(words[kActivityAt[n]]) != w)
    return "activity word " + quoted(w) + " must be the " + ordinal(kActivityAt[n]) + " word of the sentence";
  return std::nullopt;
}

// scene counts from 0 but subscene from 1, with 0 meaning the whole scene: scene 4, subscene 2
// prints "scene 5 subscene 2".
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
    // kTimingColumns is indexed by scene, so the two must be kept in the same order.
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
      // Also keeps words.size() a valid column index, since timingRule reads the end moment there.
      if (words.size() > k - 1)
        return at + "the sentence has " + std::to_string(words.size()) + " words; K = " + std::to_string(k) +
               " allows at most " + std::to_string(k - 1);
      longest = std::max(longest, words.size());
      if (Rule r = timingRule(sub.timing, words.size(), k)) return at + *r;
      if (Rule r = activityRule(sub.activity, words, static_cast<int>(s), static_cast<int>(n + 1))) return at + *r;
      // n is passed from 0 here because it indexes the helper's tables; the other rules take n +
      // 1.
      if (s == 0)
        if (Rule r = firstSceneRule(n, sub.activity, words)) return at + *r;
      // seen spans all scenes. try_emplace keeps an existing entry, so on a duplicate, it points
      // to the earlier place named in the message.
      const auto [it, fresh] = seen.try_emplace(lower(sub.activity), s, n + 1);
      if (!fresh)
        return at + "activity word " + quoted(sub.activity) + " is also the activity word of scene " +
               std::to_string(it->second.first + 1) + " subscene " + std::to_string(it->second.second);
    }
    // Longer sentences have already been refused, so this catches a scene whose sentences are all
    // too short: K = 5 needs one of exactly 4 words.
    if (longest != k - 1)
      return place(file, s) + "the longest sentence has " + std::to_string(longest) + " words; K = " +
             std::to_string(k) + " needs " + std::to_string(k - 1);
  }
  return std::nullopt;
}

void requireValidContent(const fw::StoryContent& content, const std::string& file) {
  if (std::optional<std::string> broken = checkContent(content, file)) throw fw::ContentError(*broken);
}
