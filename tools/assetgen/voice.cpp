/*
 * Turns utterances into WAV files and word timings by generating Scheme scripts, running them in
 * festival and parsing what they print. The items are dealt out to parallel batches, each with its
 * own script and process. The prelude's fw_say prints an ITEM line with the utterance's index and
 * then its W lines, and the parser uses that index to put the timings back in input order.
 */
#include "voice.h"

#include <functional>
#include <sstream>

#include "common.h"

namespace ag {

namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A lexicon word for a phone syllable: letters only, so the tokenizer keeps it whole.
std::string phoneWord(std::size_t i) {
  // The base-26 letters of i, lowest first, make the word unique per item: 0 gives "zzsounda", 26
  // gives "zzsoundab".
  std::string w = "zzsound";
  do {
    w += static_cast<char>('a' + i % 26);
    i /= 26;
  } while (i > 0);
  return w;
}

// Each fw_say appends its rate to the saved base parameters, so one item's rate does not carry
// over to the next. A word's start is that of its first segment.
const char* kPrelude = R"((voice_cmu_us_slt_arctic_hts)
(set! fw_base_params hts_engine_params)
(define (fw_say utt file rate id)
  (set! hts_engine_params (append fw_base_params (list (list "-r" rate))))
  (utt.synth utt)
  (utt.save.wave utt file 'riff)
  (format t "ITEM %d\n" id)
  (mapcar
    (lambda (w)
      (format t "W %s %f %f\n" (item.name w)
              (item.feat w "R:SylStructure.daughter1.daughter1.segment_start")
              (item.feat w "word_end")))
    (utt.relation.items utt 'Word))
  t)
)";

}  // namespace

std::vector<std::vector<WordTime>> synthesize(const std::vector<Utterance>& items, const fs::path& work,
                                              unsigned jobs) {
  fs::create_directories(work);
  // Sized before the tasks start: each index belongs to one batch, so the threads fill separate
  // elements without a lock.
  std::vector<std::vector<WordTime>> result(items.size());
  // Batches of consecutive items, one festival process each.
  const std::size_t batches = std::max<std::size_t>(1, std::min<std::size_t>(jobs, items.size()));
  std::vector<std::function<void()>> tasks;
  for (std::size_t b = 0; b < batches; ++b) {
    tasks.push_back([&, b] {
      std::ostringstream script;
      script << kPrelude;
      // Strided: with 10 items and 4 batches, batch 1 takes items 1, 5 and 9.
      for (std::size_t i = b; i < items.size(); i += batches) {
        const Utterance& u = items[i];
        fs::create_directories(u.wav.parent_path());
        std::string text = u.text;
        if (!u.phones.empty()) {
          text = phoneWord(i);
          script << "(lex.add.entry '(" << quoted(text) << " nil (((";
          for (std::size_t p = 0; p < u.phones.size(); ++p) script << (p ? " " : "") << u.phones[p];
          script << ") 1))))\n";
        }
        script << "(fw_say (Utterance Text " << quoted(text) << ") " << quoted(u.wav.string()) << " " << u.rate << " "
               << i << ")\n";
      }
      const fs::path file = work / ("voice-batch-" + std::to_string(b) + ".scm");
      writeFile(file, script.str());
      const std::string out = run({"festival", "-b", file.string()});
      std::istringstream in(out);
      std::string line;
      // W lines before the first ITEM are ignored.
      long current = -1;
      while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "ITEM") {
          ls >> current;
        } else if (tag == "W" && current >= 0) {
          WordTime w;
          ls >> w.name >> w.start >> w.end;
          result[static_cast<std::size_t>(current)].push_back(w);
        }
      }
    });
  }
  runParallel(tasks, jobs);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (result[i].empty()) throw BuildError("festival gave no words for \"" + items[i].text + "\"");
  return result;
}

}  // namespace ag
