#include "voice.h"

#include <mutex>

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
}

#include "common.h"

namespace ag {

namespace {

cst_voice* voice() {
  static cst_voice* v = [] {
    flite_init();
    return register_cmu_us_slt(nullptr);
  }();
  return v;
}

// The words of an utterance as the synthesiser placed them: each from its first segment's start
// (the end of the segment before it) to its last segment's end.
std::vector<WordTime> wordTimes(cst_utterance* u) {
  std::vector<WordTime> out;
  for (cst_item* w = relation_head(utt_relation(u, "Word")); w; w = item_next(w))
    out.push_back({item_feat_string(w, "name"), ffeature_float(w, "R:SylStructure.daughter1.daughter1.R:Segment.p.end"),
                   ffeature_float(w, "R:SylStructure.daughtern.daughtern.R:Segment.end")});
  return out;
}

// A phone string has no words: its sounds between the opening and closing pauses are the one word.
std::vector<WordTime> phoneTimes(cst_utterance* u, const std::string& name) {
  double start = -1, end = 0, previous = 0;
  for (cst_item* s = relation_head(utt_relation(u, "Segment")); s; s = item_next(s)) {
    const double segEnd = item_feat_float(s, "end");
    if (std::string(item_feat_string(s, "name")) != "pau") {
      if (start < 0) start = previous;
      end = segEnd;
    }
    previous = segEnd;
  }
  if (start < 0) return {};
  return {{name, start, end}};
}

}  // namespace

std::vector<std::vector<WordTime>> synthesize(const std::vector<Utterance>& items) {
  static std::mutex m;
  const std::lock_guard lock(m);
  std::vector<std::vector<WordTime>> result;
  for (const Utterance& item : items) {
    fs::create_directories(item.wav.parent_path());
    feat_set_float(voice()->features, "duration_stretch", static_cast<float>(1 / item.rate));
    cst_utterance* u = nullptr;
    std::string name = item.text;
    if (item.phones.empty()) {
      u = flite_synth_text(item.text.c_str(), voice());
    } else {
      std::string phones = "pau";
      name.clear();
      for (const auto& p : item.phones) {
        phones += " " + p;
        name += p;
      }
      u = flite_synth_phones((phones + " pau").c_str(), voice());
    }
    if (!u) throw BuildError("flite could not read \"" + name + "\"");
    result.push_back(item.phones.empty() ? wordTimes(u) : phoneTimes(u, name));
    const int saved = cst_wave_save_riff(utt_wave(u), item.wav.c_str());
    delete_utterance(u);
    if (saved < 0) throw BuildError(item.wav.string() + ": cannot be written");
    if (result.back().empty()) throw BuildError("flite gave no words for \"" + name + "\"");
  }
  return result;
}

}  // namespace ag
