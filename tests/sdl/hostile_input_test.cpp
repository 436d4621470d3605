// Broken and hostile input through the real program in scripted mode: each case plants its input
// in the pack or the data folder, runs the program, and checks the exit status, one clear line, no
// secret in the output, memory bounded (the program's peak resident size), and what became of the
// files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_resources.h"
#include "sdl_test_support.h"

namespace fwtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "S3CRET-KEY-42";
// The program on the test pack peaks near 47 MiB; AddressSanitizer's shadow memory adds about 85 MiB
// to that, so the sanitizer build gets a larger bound (still far below the gigabytes these inputs
// once cost).
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMaxPeakKiB = 512 << 10;
#else
constexpr long kMaxPeakKiB = 128 << 10;
#endif

struct Paths {
  std::string dir, pack, data;
};

std::string newFile() {
  std::string s;
  for (int n = 0; n < 80; ++n) s += n < 40 ? "0\n" : "1\n";
  return s;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// `text` at `offset` of the file, the bytes before it a hole that takes no room; the file is then
// `size` long (when larger).
void sparseFile(const std::string& file, std::uint64_t offset, const std::string& text, std::uint64_t size = 0) {
  fs::create_directories(fs::path(file).parent_path());
  {
    std::ofstream out(file, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    out << text;
  }
  if (size > offset + text.size()) fs::resize_file(file, size);
}

std::string be32(std::uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A valid PNG of w x h black pixels (colour type 0: grey, 2: RGB, 6: RGBA; `bits` a channel): a few MiB at
// most for a picture that would take gigabytes decoded.
void writeHugePng(const std::string& file, std::uint32_t w, std::uint32_t h, int colourType = 0, int bits = 1) {
  auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc);
  };
  // Each row is a filter byte and the pixels, all zero: the whole stream is zeros.
  const std::uint64_t channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
  std::uint64_t left = h * (1 + (w * channels * static_cast<std::uint64_t>(bits) + 7) / 8);
  std::string idat;
  z_stream z{};
  deflateInit(&z, 1);
  static const std::string zeros(1 << 20, '\0');
  unsigned char out[1 << 16];
  while (true) {
    const auto take = static_cast<uInt>(std::min<std::uint64_t>(left, zeros.size()));
    left -= take;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = take;
    const int flush = left > 0 ? Z_NO_FLUSH : Z_FINISH;
    do {
      z.next_out = out;
      z.avail_out = sizeof out;
      deflate(&z, flush);
      idat.append(reinterpret_cast<char*>(out), sizeof out - z.avail_out);
    } while (z.avail_out == 0);
    if (left == 0) break;
  }
  deflateEnd(&z);
  const std::string ihdr = be32(w) + be32(h) + std::string{static_cast<char>(bits), static_cast<char>(colourType), 0, 0, 0};
  writeFile(file, std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", ""));
}

// A valid opaque QOI picture of w x h black pixels: runs of 62 (the longest a run can be) of the
// pixel before the first, opaque black.
void writeHugeQoi(const std::string& file, std::uint32_t w, std::uint32_t h) {
  std::string data = "qoif" + be32(w) + be32(h) + std::string{3, 0};
  std::uint64_t left = static_cast<std::uint64_t>(w) * h;
  while (left > 0) {
    const std::uint64_t run = std::min<std::uint64_t>(left, 62);
    data += static_cast<char>(0xc0 | (run - 1));
    left -= run;
  }
  data += std::string(7, '\0') + '\1';
  writeFile(file, data);
}

// Removes every copy of a picture's file in the pack, writes the one `write` makes, and checks that
// it is the one the loader reads.
void plantPicture(const Paths& p, const std::string& path, const std::string& extension,
                  const std::function<void(const std::string&)>& write) {
  const std::string resources = p.pack + "/Resources/";
  for (const char* e : {".qoi", ".png", ".jpg", ".jpeg"}) fs::remove(resources + path + e);
  write(resources + path + extension);
  ASSERT_EQ(fw::sdl::SdlLoader::pictureFileUnder(resources, path), resources + path + extension);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Hostile {
  const char* name;
  std::function<void(TestPack&)> change;        // to the pack before it is written
  std::function<void(const Paths&)> plant;      // into the written pack or the data folder
  int exitCode;
  const char* line;                             // a part of the one clear line
  std::function<void(const Paths&, const RunResult&)> check = nullptr;  // what became of the files
  bool dataDirOption = true;                    // false: the data folder comes from the environment
  const char* script = "quit\n";
  const char* xdgDataHome = "";                 // without the option; the program runs in the test's folder
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// The short progress files the rules replace: the old bytes must be kept as myDB.txt.bad-1 (the file
// planted in the data folder is the first child's once the first start has moved it).
Hostile shortProgressFile(const char* name, std::string bytes) {
  return {name, nullptr, [bytes](const Paths& p) { writeFile(p.data + "/myDB.txt", bytes); }, 0, "myDB.txt: kept as myDB.txt.bad-1",
          [bytes](const Paths& p, const RunResult&) {
            EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt.bad-1"), bytes);
            EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), newFile());
          }};
}

std::string repeatLines(const char* line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(line) + "\n";
  return s;
}

std::string randomBytes() {
  std::string s;
  std::uint32_t x = 12345;
  for (int i = 0; i < 300; ++i) s += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  return s;
}

void userSettings(const Paths& p, const std::string& text) { writeFile(p.data + "/settings.json", text); }

// The two home posters (shown while the home clip plays, and once it has ended: at once, as the test
// pack has none) replaced by the picture `write` makes, every other copy of them removed.
Hostile posterBomb(const char* name, const char* extension, std::function<void(const std::string&)> write, const char* line) {
  return {name, nullptr,
          [extension, write](const Paths& p) {
            std::string first;
            for (const char* poster : {"UI/home/homePlay", "UI/home/homeReverse"})
              plantPicture(p, poster, extension, [&](const std::string& file) {
                if (first.empty()) {
                  write(file);
                  first = file;
                } else {  // a big picture is made once, a PNG written beside it copied with it
                  fs::copy_file(first, file);
                  const auto png = [](std::string f) { return f.replace(f.size() - 4, 4, ".png"); };
                  if (file != png(file) && fs::exists(png(first))) fs::copy_file(png(first), png(file));
                }
              });
          },
          0, line};
}

// 80 lines of valid values (every scene finished, each resuming at subscene 2), line n (from 1)
// replaced where `replaced` says.
std::string progressFile(const std::map<int, std::string>& replaced) {
  std::string s;
  for (int n = 1; n <= 80; ++n) s += (replaced.count(n) ? replaced.at(n) : n <= 40 ? "1" : "2") + "\n";
  return s;
}

// A progress file of 80 lines or more with bad values: kept as myDB.txt.bad-1 before it is written,
// then saved with its valid values and the new file's in place of the bad ones.
Hostile badProgressValues(const char* name, std::string bytes, std::string saved) {
  return {name, nullptr, [bytes](const Paths& p) { writeFile(p.data + "/myDB.txt", bytes); }, 0, "myDB.txt: kept as myDB.txt.bad-1",
          [bytes, saved](const Paths& p, const RunResult& r) {
            EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt.bad-1"), bytes);
            EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), saved);
            EXPECT_LE(occurrences(r.output, "is not a valid value"), 3u) << r.output;
            for (const char raw : {'\0', '\x01', '\x1b', '\xff'})
              EXPECT_EQ(r.output.find(raw), std::string::npos) << "raw byte " << int(static_cast<unsigned char>(raw)) << " in:\n" << r.output;
          }};
}

// A server on 127.0.0.1 for the web requests: an address starting "/to-host" redirects to another
// host name of this machine, one starting "/to-scheme" to https on the same host; anything else is
// accepted.
LocalHttpServer& redirectingServer() {
  static std::string port;
  static LocalHttpServer server([](const LocalHttpServer::Request& r) -> LocalHttpServer::Response {
    if (r.path.starts_with("/to-host")) return {302, "", false, false, "http://localhost:" + port + "/elsewhere"};
    if (r.path.starts_with("/to-scheme")) return {302, "", false, false, "https://127.0.0.1:" + port + "/elsewhere"};
    return {200, "", false};
  });
  if (port.empty()) port = server.url("").substr(server.url("").rfind(':') + 1);
  return server;
}

// Whether the server was asked for an address starting with `from`, and for nothing it redirects to.
void expectNotFollowed(const std::string& from) {
  bool asked = false;
  for (const LocalHttpServer::Request& r : redirectingServer().requests()) {
    asked = asked || r.path.starts_with(from);
    EXPECT_TRUE(r.path.starts_with("/to-")) << "followed to " << r.method << " " << r.path;
  }
  EXPECT_TRUE(asked) << "the request was made";
}

constexpr const char* kQueuedEvents = "story_start\t1\nstory_end\t1\n";

// Events queued from an earlier run, uploaded to an address that redirects: the redirect is not
// followed, the events stay queued. The attempt has been made before the program quits: the upload
// runs on the wall clock while scripted frames run flat out, and quitting abandons a request in
// flight, so the script sleeps three seconds of wall clock for the worker to meet the redirect.
Hostile analyticsRedirect(const char* name, std::string from) {
  return {name, nullptr,
          [from](const Paths& p) {
            userSettings(p, "{\"analyticsEndpoint\": \"" + redirectingServer().url(from) + "\"}");
            writeFile(p.data + "/analytics-queue.txt", kQueuedEvents);
            writeFile(p.data + "/analytics-sharing.txt", "on\n");
          },
          0, "analytics: sending failed (",
          [from](const Paths& p, const RunResult&) {
            expectNotFollowed(from);
            EXPECT_NE(readFile(p.data + "/analytics-queue.txt").find(kQueuedEvents), std::string::npos) << "the events are kept";
          },
          true, "wait 1\nsleep 3\nquit\n"};
}

// The sign-up in scripted mode (seed 1): the help button, the parent gate's number (5070), the
// About page scrolled to its end, the e-mail field, "a@b.com" on the keyboard, the keyboard closed,
// the sign-up button.
constexpr const char* kSignUpScript =
    "tap 1762 127\nwait 1\ntap 1388 1010\ntap 1511 1194\ntap 764 1194\ntap 1511 1194\nwait 1.5\n"
    "down 1000 1300\nmove 1000 1200\nmove 1000 1100\nmove 1000 1000\nmove 1000 900\nmove 1000 800\nup\nwait 2\n"
    "tap 1100 550\nwait 1\ntap 213 1185\ntap 565 1460\ntap 1134 1310\ntap 1491 1460\nwait 0.5\ntap 1848 943\nwait 0.5\n"
    "tap 1668 549\nwait 3\nquit\n";

class HostileInputTest : public ::testing::TestWithParam<Hostile> {
 protected:
  TempDir dir;
};

TEST_P(HostileInputTest, NoCrashNoHangNoLeakNothingLost) {
  const Hostile& c = GetParam();
  const Paths p{dir.path(), dir / "pack", dir / "data"};
  TestPack pack;
  if (c.change) c.change(pack);
  pack.write(p.pack);
  fs::create_directories(p.data);
  if (c.plant) c.plant(p);
  writeFile(dir / "script.txt", c.script);

  std::vector<std::string> args = {"--assets", p.pack, "--script", dir / "script.txt"};
  RunOptions options;
  options.timeLimit = 30;
  options.cwd = p.dir;
  if (c.dataDirOption) {
    args.insert(args.end(), {"--data-dir", p.data});
  } else {
    options.env = {{"XDG_DATA_HOME", c.xdgDataHome}, {"HOME", dir / "home"}};
  }
  const auto start = std::chrono::steady_clock::now();
  const RunResult r = runProgram(args, options);
  RecordProperty("milliseconds", static_cast<int>(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()));

  EXPECT_FALSE(r.timedOut) << "hung";
  EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
  EXPECT_NE(r.output.find(c.line), std::string::npos) << "wanted \"" << c.line << "\" in:\n" << r.output;
  EXPECT_EQ(r.output.find("S3CRET"), std::string::npos) << r.output;
  EXPECT_LT(r.output.size(), 20000u) << "the output holds no big excerpt";
  EXPECT_LT(r.peakKiB, kMaxPeakKiB);
  RecordProperty("peakKiB", static_cast<int>(r.peakKiB));
  if (c.check) c.check(p, r);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInputTest,
    ::testing::Values(
        // Numbers out of range, in the user's settings (ignored) and in every pack file (start-up stops).
        Hostile{"user_settings_number_out_of_range", nullptr,
                [](const Paths& p) { userSettings(p, "{\"websiteUrl\": 1e999}"); }, 0,
                "data/settings.json: line 1, column 20: not valid JSON (a number out of range); user settings ignored"},
        Hostile{"pack_settings_number_out_of_range", [](TestPack& tp) { tp.settings = "{\"websiteUrl\":\n 1e999}"; }, nullptr, 1,
                "pack/settings.json: line 2, column 6: not valid JSON (a number out of range)"},
        Hostile{"pack_content_number_out_of_range",
                [](TestPack& tp) {
                  const std::size_t at = tp.content.find("\"threshold\": ");
                  tp.content.replace(at, tp.content.find(',', at) - at, "\"threshold\": 1e999");
                },
                nullptr, 1, "not valid JSON (a number out of range)"},
        Hostile{"pack_skin_number_out_of_range", [](TestPack& tp) { tp.skin = R"({"styles": {"a": {"fontSize": -1e999}}})"; },
                nullptr, 1, "pack/skin.json: line 1, column 36: not valid JSON (a number out of range)"},
        Hostile{"pack_scene_number_out_of_range", [](TestPack& tp) { tp.scene = R"({"pixelsPerUnit": 1e999})"; }, nullptr, 1,
                "pack/scene.json: line 1, column 23: not valid JSON (a number out of range)"},
        // A user's settings broken inside the secret: ignored, and the secret shown nowhere.
        Hostile{"secret_unterminated", nullptr,
                [](const Paths& p) { userSettings(p, std::string("{\"mailingListApiKey\": \"") + kSecret); }, 0,
                "not valid JSON (syntax error while parsing value - invalid string: missing closing quote); user settings ignored"},
        Hostile{"secret_control_character", nullptr,
                [](const Paths& p) { userSettings(p, "{\"mailingListApiKey\": \"S3CRET\x01-KEY-42\"}"); }, 0,
                "must be escaped to \\u0001); user settings ignored"},
        Hostile{"secret_bad_utf8", nullptr,
                [](const Paths& p) { userSettings(p, "{\"mailingListApiKey\": \"S3CRET\xff-KEY-42\"}"); }, 0,
                "invalid string: ill-formed UTF-8 byte); user settings ignored"},
        Hostile{"secret_bad_escape", nullptr,
                [](const Paths& p) { userSettings(p, "{\"mailingListApiKey\": \"S3CRET\\q-KEY-42\"}"); }, 0,
                "; user settings ignored"},
        // Outside files of the wrong kind or size.
        // Pictures that would take gigabytes decoded, refused from their headers whichever copy the
        // loader reads: PNGs whose size stb's header reader refuses (more than 2^30 bytes decoded),
        // one it accepts, and a QOI copy beside a PNG.
        posterBomb("huge_png", ".png", [](const std::string& f) { writeHugePng(f, 25000, 25000); },
                   "picture \"UI/home/homePlay\": 25000 x 25000 pixels is too large"),
        posterBomb("huge_rgb_png", ".png", [](const std::string& f) { writeHugePng(f, 25000, 25000, 2, 8); },
                   "picture \"UI/home/homePlay\": 25000 x 25000 pixels is too large"),
        posterBomb("large_rgba_png", ".png", [](const std::string& f) { writeHugePng(f, 20000, 15000, 6, 8); },
                   "picture \"UI/home/homePlay\": 20000 x 15000 pixels is too large"),
        posterBomb("huge_qoi_beside_a_png", ".qoi",
                   [](const std::string& f) {
                     writeHugeQoi(f, 25000, 25000);
                     writePng(f.substr(0, f.size() - 4) + ".png", 64, 48, [](int, int) { return 0xff0000ffu; });
                   },
                   "picture \"UI/home/homePlay\": 25000 x 25000 pixels is too large"),
        Hostile{"settings_is_a_fifo", nullptr,
                [](const Paths& p) { ASSERT_EQ(::mkfifo((p.data + "/settings.json").c_str(), 0600), 0); }, 0,
                "data/settings.json: not a regular file; user settings ignored"},
        Hostile{"analytics_queue_is_a_fifo", nullptr,
                [](const Paths& p) {
                  writeFile(p.data + "/analytics-sharing.txt", "on\n");
                  ASSERT_EQ(::mkfifo((p.data + "/analytics-queue.txt").c_str(), 0600), 0);
                },
                0,
                "analytics: analytics-queue.txt cannot be read (not a regular file); the queue starts empty"},
        Hostile{"history_is_not_a_database", nullptr,
                [](const Paths& p) { writeFile(p.data + "/history.sqlite", repeatLines("not a database", 300)); }, 0,
                "history.sqlite: not a database; kept as history.sqlite.bad-1 and a new history begins",
                [](const Paths& p, const RunResult&) {
                  EXPECT_EQ(readFile(p.data + "/history.sqlite.bad-1"), repeatLines("not a database", 300));
                  EXPECT_EQ(readFile(p.data + "/history.sqlite").substr(0, 16), std::string("SQLite format 3\0", 16));
                  EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), newFile()) << "progress goes on as ever";
                }},
        Hostile{"history_is_a_folder", nullptr,
                [](const Paths& p) { fs::create_directories(p.data + "/history.sqlite/inside"); }, 0,
                "history.sqlite: cannot be used now (",
                [](const Paths& p, const RunResult&) {
                  EXPECT_TRUE(fs::is_directory(p.data + "/history.sqlite/inside")) << "left as it is";
                  EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), newFile());
                }},
        Hostile{"settings_with_a_300_MB_string", nullptr,
                [](const Paths& p) { sparseFile(p.data + "/settings.json", 0, "{\"websiteUrl\": \"", 300u << 20); }, 0,
                "data/settings.json: larger than 65536 bytes, the limit for this file; user settings ignored"},
        Hostile{"progress_file_with_a_200_MB_line", nullptr,
                [](const Paths& p) { sparseFile(p.data + "/myDB.txt", 200u << 20, "\n" + repeatLines("1", 79)); }, 0,
                "myDB.txt: longer than 4096 bytes; only the lines within them are read",
                [](const Paths& p, const RunResult&) {
                  EXPECT_EQ(fs::file_size(p.data + "/profiles/1/myDB.txt.bad-1"), (200u << 20) + 1 + 2 * 79);
                  EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), newFile());
                }},
        Hostile{"progress_file_of_4_GiB", nullptr,
                [](const Paths& p) { sparseFile(p.data + "/myDB.txt", 0, repeatLines("1", 80), 4ull << 30); }, 0,
                "myDB.txt: longer than 4096 bytes",
                [](const Paths& p, const RunResult&) {
                  EXPECT_EQ(fs::file_size(p.data + "/profiles/1/myDB.txt"), 4ull << 30) << "its 80 lines were used, not replaced";
                  EXPECT_FALSE(fs::exists(p.data + "/profiles/1/myDB.txt.bad-1"));
                }},
        Hostile{"progress_file_is_a_folder", nullptr, [](const Paths& p) { fs::create_directories(p.data + "/myDB.txt"); }, 0,
                "myDB.txt: cannot be read (not a regular file); it is left as it is and progress starts from nothing",
                [](const Paths& p, const RunResult&) { EXPECT_TRUE(fs::is_directory(p.data + "/profiles/1/myDB.txt")); }},
        // Short progress files: replaced as the rules say, the old content kept.
        shortProgressFile("progress_file_of_0_bytes", ""),
        shortProgressFile("progress_file_of_40_lines", repeatLines("1", 40)),
        shortProgressFile("progress_file_of_79_good_lines", repeatLines("1", 79)),
        shortProgressFile("progress_file_cut_mid_line", repeatLines("1", 60) + "3"),
        shortProgressFile("progress_file_of_random_bytes", randomBytes()),
        // Progress files of 80 lines with values the app never writes, and raw bytes: kept before the
        // save, logged escaped and only in part.
        badProgressValues("progress_file_of_80_lines_with_bad_values",
                          progressFile({{3, "7"}, {5, "-1"}, {7, "99999999999999999999"}, {9, std::string(1, '\0')}, {50, "0"}}),
                          progressFile({{3, "0"}, {5, "0"}, {7, "0"}, {9, "0"}, {50, "1"}})),
        badProgressValues("progress_file_of_80_lines_of_raw_bytes", repeatLines("\xff\x01\x1b[2J", 80), newFile()),
        Hostile{"progress_file_with_a_byte_order_mark", nullptr,
                [](const Paths& p) { writeFile(p.data + "/myDB.txt", "\xef\xbb\xbf" + progressFile({})); }, 0,
                "myDB.txt: starts with a UTF-8 byte order mark, read as absent",
                [](const Paths& p, const RunResult& r) {
                  EXPECT_EQ(r.output.find("is not a valid value"), std::string::npos) << r.output;
                  EXPECT_FALSE(fs::exists(p.data + "/profiles/1/myDB.txt.bad-1"));
                  EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), "\xef\xbb\xbf" + progressFile({}));
                }},
        // The save path and the data folder.
        Hostile{"link_planted_at_the_temp_file", nullptr,
                [](const Paths& p) {
                  writeFile(p.dir + "/victim", "precious");
                  ASSERT_EQ(::symlink((p.dir + "/victim").c_str(), (p.data + "/myDB.txt.tmp").c_str()), 0);
                },
                0, "creating = 80",
                [](const Paths& p, const RunResult&) {
                  EXPECT_EQ(readFile(p.dir + "/victim"), "precious");
                  EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), newFile());
                  EXPECT_EQ(modeOf(p.data + "/profiles/1/myDB.txt") & 07777, 0600u);
                }},
        Hostile{"leftover_temp_file", nullptr,
                [](const Paths& p) {
                  writeFile(p.data + "/myDB.txt", repeatLines("1", 80));
                  writeFile(p.data + "/myDB.txt.tmp", "1\n1\n");
                },
                0, "file exists",
                [](const Paths& p, const RunResult&) {
                  EXPECT_FALSE(fs::exists(p.data + "/profiles/1/myDB.txt.tmp"));
                  EXPECT_EQ(readFile(p.data + "/profiles/1/myDB.txt"), repeatLines("1", 80));
                }},
        Hostile{"empty_xdg_data_home", nullptr, nullptr, 0, "creating = 80",
                [](const Paths& p, const RunResult&) {
                  const std::string folder = p.dir + "/home/.local/share/Fernwhistle/Fernwhistle";
                  EXPECT_EQ(readFile(folder + "/profiles/1/myDB.txt"), newFile());
                  EXPECT_EQ(modeOf(folder) & 07777, 0700u);
                },
                false},
        Hostile{"relative_xdg_data_home", nullptr, nullptr, 0, "creating = 80",
                [](const Paths& p, const RunResult&) {
                  EXPECT_EQ(readFile(p.dir + "/home/.local/share/Fernwhistle/Fernwhistle/profiles/1/myDB.txt"), newFile());
                  EXPECT_FALSE(fs::exists(p.dir + "/relative")) << "a relative XDG_DATA_HOME is ignored";
                },
                false, "quit\n", "relative/data"},
        // The sign-up follows no redirect (its address holds the key); the analytics upload follows one
        // only to the same scheme and host.
        Hostile{"sign_up_redirected_to_another_host", nullptr,
                [](const Paths& p) {
                  userSettings(p, "{\"mailingListBaseUrl\": \"" + redirectingServer().url("/to-host") +
                                      "\", \"mailingListId\": \"abc\", \"mailingListApiKey\": \"" + kSecret + "\"}");
                },
                0, "mailing list: HTTP 302: a redirect, not followed",
                [](const Paths&, const RunResult&) { expectNotFollowed("/to-host/2.0/lists/subscribe"); }, true, kSignUpScript},
        analyticsRedirect("analytics_redirected_to_another_host", "/to-host"),
        analyticsRedirect("analytics_redirected_from_http_to_https", "/to-scheme"),
        Hostile{"missing_picture_folder", nullptr, [](const Paths& p) { fs::remove_all(p.pack + "/Resources/UI"); }, 0,
                "picture \"UI/home/homePlay\": not found",
                [](const Paths&, const RunResult& r) {  // pictures asked for on every pass of a second
                  EXPECT_EQ(occurrences(r.output, "picture \"UI/home/homePlay\": not found"), 1u) << r.output;
                  EXPECT_EQ(occurrences(r.output, "picture \"UI/home/logo\": not found"), 1u) << r.output;
                },
                true, "wait 1\nquit\n"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(DataFolder, MadeWithModeSevenHundredAndFilesSixHundred) {
  TempDir dir;
  TestPack().write(dir / "pack");
  writeFile(dir / "script.txt", "quit\n");
  const std::string data = dir / "new/nested";
  const RunResult r = runProgram({"--assets", dir / "pack", "--data-dir", data, "--script", dir / "script.txt"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(modeOf(dir / "new") & 07777, 0700u);
  EXPECT_EQ(modeOf(data) & 07777, 0700u);
  EXPECT_EQ(modeOf(data + "/profiles") & 07777, 0700u);
  EXPECT_EQ(modeOf(data + "/profiles/1") & 07777, 0700u);
  EXPECT_EQ(modeOf(data + "/profiles/1/myDB.txt") & 07777, 0600u);
  EXPECT_EQ(modeOf(data + "/profiles.txt") & 07777, 0600u);
}

}  // namespace
}  // namespace fwtest
