/*
 * Turns files of the built pack into plain values that tests can measure, and derives from the
 * story content the resource paths to look for. The PNG header, WAV and MP4 readers work on the
 * whole file as one byte string and pick fields out by offset, while full PNG decoding goes
 * through libpng and Ogg decoding through libvorbisfile. A file that cannot be read or recognised
 * comes back as an empty or zero result instead of an error, so callers have to check for that.
 * Both sound readers mix down to one channel, so the stretch finder can work on either's output.
 */
#include "app/content/resource_paths.h"
#include "app/grownups/grownups_tables.h"
#include "pack/pack_files.h"

#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace fwpack {

// An unopenable file gives an empty string, the same as an empty file; the parsers below rely on
// their size checks to turn that into an empty result.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

PngSize pngSize(const fs::path& file) {
  const std::string d = readBytes(file);
  // 24 bytes is the least that holds the 8-byte signature, the IHDR chunk's length and name, and
  // the width and height at offsets 16 and 20.
  if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0) return {};
  // PNG stores numbers high byte first: 00 00 08 00 gives 2048. The casts to unsigned char keep
  // bytes of 0x80 and above from being sign-extended.
  auto be32 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(d[at]) << 24 | static_cast<unsigned char>(d[at + 1]) << 16 |
                            static_cast<unsigned char>(d[at + 2]) << 8 | static_cast<unsigned char>(d[at + 3]));
  };
  return {be32(16), be32(20)};
}

namespace {

// Decodes with libpng's simplified API in two steps: begin reads the header, finish fills the
// buffer. The result is filled in only after both succeed, so a failure never shows a size without
// pixels.
GreyPicture readPng(const fs::path& file, png_uint_32 format) {
  GreyPicture out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return out;
  // Has to be set before the buffer is sized, because PNG_IMAGE_SIZE counts the channels of this
  // format: 1, 3 or 4 bytes a pixel.
  image.format = format;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without padding, top first, so pixel (x, y) starts at (y *
  // width + x) * channels.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return out;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels = std::move(pixels);
  return out;
}

}  // namespace

GreyPicture readGrey(const fs::path& file) { return readPng(file, PNG_FORMAT_GRAY); }
GreyPicture readRgb(const fs::path& file) { return readPng(file, PNG_FORMAT_RGB); }
GreyPicture readRgba(const fs::path& file) { return readPng(file, PNG_FORMAT_RGBA); }

Decoded decodeOgg(const fs::path& file) {
  Decoded out;
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return out;
  // The rate and channel count are taken once, before the first read, and used for the whole file.
  const vorbis_info* info = ov_info(&vf, -1);
  out.rate = static_cast<int>(info->rate);
  const int channels = info->channels;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    // Zero is the end of the stream and a negative value an error; either one stops the loop, and
    // the samples decoded so far are kept.
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      float v = 0;
      // The samples come as one array per channel. Dividing their sum by the channel count keeps
      // the mix in the range of a single channel: 0.5 and 0.1 give 0.3.
      for (int c = 0; c < channels; ++c) v += pcm[c][i];
      out.samples.push_back(v / static_cast<float>(channels));
    }
  }
  // Also closes the file, which the decoder took over when ov_fopen succeeded.
  ov_clear(&vf);
  return out;
}

// Walks the RIFF chunks in file order. The format chunk has to come before the data chunk, since
// data is accepted only once 16 bits and at least one channel are known; the first accepted data
// chunk ends the walk.
Decoded readWav(const fs::path& file) {
  const std::string d = readBytes(file);
  // Little-endian: starts at the highest byte and shifts down to the lowest, so the bytes 34 12
  // give 0x1234.
  auto le = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(d[at + static_cast<std::size_t>(i)]);
    return v;
  };
  Decoded out;
  if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return out;
  std::uint32_t channels = 0, bits = 0, rate = 0;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    // The stated size is cut to what the file really holds, so a truncated file or an oversized
    // length cannot lead reads past the end.
    const std::size_t body = at + 8, size = std::min<std::size_t>(le(at + 4, 4), d.size() - body);
    // Format tag 1 is plain PCM. Other encodings leave bits at 0, so their data chunk is skipped
    // and the result stays empty.
    if (d.compare(at, 4, "fmt ") == 0 && size >= 16 && le(body, 2) == 1) {
      channels = le(body + 2, 2);
      rate = le(body + 4, 4);
      bits = le(body + 14, 2);
    } else if (d.compare(at, 4, "data") == 0 && bits == 16 && channels > 0) {
      out.rate = static_cast<int>(rate);
      // Steps by one sample of every channel, 4 bytes for stereo, and drops an incomplete group at
      // the end.
      for (std::size_t i = body; i + 2 * channels <= body + size; i += 2 * channels) {
        float v = 0;
        // The cast to 16 bits brings back the sign: 0x8000 becomes -32768 and so -1.0.
        for (std::size_t c = 0; c < channels; ++c) v += static_cast<std::int16_t>(le(i + 2 * c, 2)) / 32768.0f;
        out.samples.push_back(v / static_cast<float>(channels));
      }
      return out;
    }
    // RIFF chunks are padded to an even length that the size field leaves out: a body at 20 with
    // size 5 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  return out;
}

std::vector<Stretch> heardStretches(const Decoded& d, double rangeDb, double minGap) {
  // At 48000 Hz a frame is 480 samples. An empty sound has rate 0 and so frame 0, which the loop
  // condition below turns into no frames at all.
  const std::size_t frame = static_cast<std::size_t>(d.rate / 100);
  std::vector<double> energy;
  for (std::size_t i = 0; frame > 0 && i + frame <= d.samples.size(); i += frame) {
    double e = 0;
    for (std::size_t j = i; j < i + frame; ++j) e += static_cast<double>(d.samples[j]) * d.samples[j];
    energy.push_back(e);
  }
  std::vector<Stretch> out;
  if (energy.empty()) return out;
  // Energy is a squared quantity, so decibels are divided by 10, not 20: a range of 40 dB puts the
  // floor at 1/10000 of the loudest frame.
  const double floor = *std::max_element(energy.begin(), energy.end()) * std::pow(10.0, -rangeDb / 10);
  for (std::size_t k = 0; k < energy.size(); ++k) {
    // The second test matters for total silence, where the floor is 0 too and every frame would
    // otherwise count as heard.
    if (energy[k] < floor || energy[k] <= 0) continue;
    const double from = static_cast<double>(k) / 100, to = static_cast<double>(k + 1) / 100;
    // With minGap 0.05, a stretch ending at 0.15 and a heard frame at 0.17 join into one ending at
    // 0.18. Neighbouring frames have a gap of 0, so minGap must be above 0 for them to join.
    if (!out.empty() && from - out.back().to < minGap) out.back().to = to;
    else out.push_back({from, to});
  }
  return out;
}

bool isH264Mp4(const fs::path& file) {
  const std::string d = readBytes(file);
  // The ftyp name follows its box's 4-byte size, hence offset 4. The avc1 name is searched for in
  // the whole file, without walking the boxes.
  return d.size() > 12 && d.compare(4, 4, "ftyp") == 0 && d.find("avc1") != std::string::npos;
}

Mp4Info mp4Info(const fs::path& file) {
  const std::string d = readBytes(file);
  auto be32 = [&](std::size_t at) -> std::uint32_t {
    // Reads beyond the end give 0, so a cut-off track header yields a zero size.
    if (at + 4 > d.size()) return 0;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3]));
  };
  Mp4Info info;
  // Offsets from the box name; version 0 boxes (32-bit times), as ffmpeg writes short clips.
  if (const std::size_t m = d.find("mvhd"); m != std::string::npos && m + 24 <= d.size() && d[m + 4] == 0) {
    const std::uint32_t scale = be32(m + 16);
    // The duration is counted in units of the time scale: 4500 at a scale of 1000 is 4.5 seconds.
    if (scale > 0) info.seconds = static_cast<double>(be32(m + 20)) / scale;
  }
  if (const std::size_t t = d.find("tkhd"); t != std::string::npos && d[t + 4] == 0) {
    // Width and height are 16.16 fixed point, so the shift drops the fraction: 0x08000000 becomes
    // 2048.
    info.width = static_cast<int>(be32(t + 80) >> 16);
    info.height = static_cast<int>(be32(t + 84) >> 16);
  }
  return info;
}

// Letter case is kept: "Dog's," becomes "Dogs".
std::string spoken(const std::string& word) {
  std::string out;
  for (char c : word)
    if (c != '\'' && c != ',' && c != ' ' && c != '.' && c != '!') out += c;
  return out;
}

namespace {

// Punctuation stays on the words. Two spaces in a row yield an empty word between them.
std::vector<std::string> split(const std::string& sentence) {
  std::vector<std::string> words;
  std::istringstream in(sentence);
  for (std::string w; std::getline(in, w, ' ');) words.push_back(w);
  return words;
}

// The on-screen keyboard: every key picture of the three layouts, from the app's own key table.
void keyboardPictures(std::vector<AppPath>& out) {
  for (const std::string_view layout : grownups::kLayouts)
    for (int r = 0; r < grownups::kKeyCount; ++r) {
      const std::string_view caps = grownups::keyCaps(layout, r);
      const std::string_view name = grownups::kKeyboardKeys[static_cast<std::size_t>(r)][static_cast<std::size_t>(grownups::keyColumn(layout))];
      out.push_back({respath::keyboardKeyPicture(caps, name), Kind::Picture});
      // The space key has a second picture, for hovering, in each layout.
      if (name == "space") out.push_back({respath::keyboardSpaceHover(caps), Kind::Picture});
    }
}

}  // namespace

// Collects the fixed names first, then the ones built from the content. Words and letters are
// gathered in sets so that each sound is listed once however often it occurs; pictures are added
// as met, so a tracing letter can appear several times.
std::vector<AppPath> appResourcePaths(const fw::StoryContent& content) {
  std::vector<AppPath> out;
  auto pic = [&](const std::string& p) { out.push_back({p, Kind::Picture}); };
  // Screens.
  for (const char* p :
       {"UI/home/logo", "UI/home/Fernwhistle", "UI/home/help", "UI/home/help-selected", "UI/home/settings",
        "UI/home/settings-selected", "UI/home/more-dot", "UI/home/homePlay", "UI/home/homeReverse",
        "UI/about/privacy_policy_text", "UI/options/bg", "UI/options/settings", "UI/options/dog", "UI/options/pig",
        "UI/options/flower01", "UI/options/flower02", "UI/options/back", "UI/options/on", "UI/options/off",
        "UI/options/reset_bg", "UI/options/bg_music", "UI/options/sound_effects", "UI/options/offer_hints",
        "UI/options/tracing", "UI/options/scan", "UI/options/less_motion", "UI/common/mask", "UI/level/main_bg", "UI/level/where_start_title_text",
        "UI/level/level_counter_new", "UI/common/quillamo_check", "UI/menu/tab", "UI/menu/menu-bg",
        "UI/menu/scene-selected", "UI/menu/scene-active-selection", "UI/common/progress-bar-blank",
        "UI/common/progress-bar-outline", "UI/common/yellow_one", "UI/common/yellow_two", "UI/common/yellow_four",
        "UI/gameselect/popup-bg", "UI/gameselect/level-hover", "UI/gameselect/checkmark", "UI/subsceneend/popup", "UI/subsceneend/again",
        "UI/sceneendlevelcomplete/popup", "UI/sceneendlevelcomplete/ribbon", "UI/sceneendlevelcomplete/checkmark",
        "UI/roadblock/congrats", "UI/gameplay/blank", "UI/gameplay/tile", "UI/gameplay/tile-green",
        "UI/gameplay/level3-shade", "UI/gameplay/level3-scroll-play", "UI/gameplay/upArrow", "UI/gameplay/downArrow",
        "UI/gameplay/indicator", "UI/whiteBox", "UI/whiteBoxAlpha", "UI/parentgate/box", "UI/parentgate/hover",
        "UI/keyboard/key_bgd", "UI/keyboard/key_close_btn", "UI/about/about_bg", "UI/about/about_text",
        "UI/about/PRIVO SEAL", "UI/CrossSell/close_button"})
    pic(p);
  for (int k = 1; k <= 4; ++k) {
    pic("UI/level/l" + std::to_string(k) + "_n");
    pic("UI/level/l" + std::to_string(k) + "_s");
    pic("UI/gameselect/level" + std::to_string(k));
    pic("UI/gameplay/level3-scroll-" + std::to_string(k) + "letter");
  }
  for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "delete"})
    pic(std::string("UI/parentgate/") + key);
  keyboardPictures(out);
  out.push_back({"UI/roadblock/dot-yay-3x5", Kind::Picture});
  out.push_back({"UI/gameplay/dotted", Kind::Sheet});
  out.push_back({"UI/gameplay/strokeArrows", Kind::Sheet});  // named by the letters' arrow objects

  // Sounds that are not per scene.
  out.push_back({respath::kMusic, Kind::Sound});
  out.push_back({respath::kPageAdvance, Kind::Sound});
  for (const respath::ButtonName name : respath::kButtonNames) out.push_back({respath::buttonNameSound(name), Kind::Sound});
  for (const char* e : {"jumpToSpelling", "jumpFromSpelling", "tileMatch", "tileMismatch", "tileDropped", "wiggle",
                        "colorScene", "enterNextScene", "success_playful_22", "playful_reveal_sweep_01",
                        "slide_whistle_up_02"})
    out.push_back({respath::effectSound(e), Kind::Sound});
  out.push_back({respath::homeClip(respath::kHomeClipIntro), Kind::Video});
  out.push_back({respath::homeClip(respath::kHomeClipReturn), Kind::Video});

  // Per scene, subscene, word and letter.
  std::set<std::string> words, letters;
  for (std::size_t s = 0; s < content.scenes.size(); ++s) {
    const auto& scene = content.scenes[s];
    const std::string& T = scene.title;
    const int S = static_cast<int>(s);
    pic(respath::menuThumbnail(S));
    pic(respath::levelCompletePicture(S));
    // Subscenes are numbered from 1 in paths but indexed from 0, and each scene is expected to
    // have three. The scene number S stays zero-based.
    for (int n = 1; n <= 3; ++n) {
      const auto& sub = scene.subscenes[static_cast<std::size_t>(n - 1)];
      const std::string& W = sub.activity;
      pic(respath::subscenePicture(T, n));
      pic(respath::firstFramePicture(T, n));
      pic(respath::spellingPicture(T, W, false));
      pic(respath::spellingPicture(T, W, true));
      pic(respath::sceneEndPicture(S, n));
      out.push_back({respath::subsceneClip(T, n), Kind::Video});
      out.push_back({respath::phraseSound(respath::phraseName(T, n)), Kind::Sound});
      for (const auto& w : split(sub.sentence)) words.insert(spoken(w));
      // The activity word goes in exactly as written, without passing through spoken().
      words.insert(W);
      for (char c : W) {
        letters.insert(std::string(1, c));
        // Both the written and the lower-case form are wanted; they merge in the set when the
        // letter is already lower case.
        letters.insert(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))));
        pic(respath::tracingLetterPicture(c, true));
        pic(respath::tracingLetterPicture(c, false));
      }
    }
  }
  for (const auto& w : words) out.push_back({respath::wordSound(w), Kind::Sound});
  for (const auto& l : letters) {
    out.push_back({respath::letterSound(l, false), Kind::Sound});
    out.push_back({respath::letterSound(l, true), Kind::Sound});
  }
  return out;
}

}  // namespace fwpack
