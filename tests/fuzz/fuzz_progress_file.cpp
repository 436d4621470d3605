// The progress file: any bytes in "myDB.txt" are read at start-up through the files service. After
// it every status is 0 or 1 and every resume subscene 1 to 3, and the file on storage is either
// left as it was or 80 lines the app can read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/progress/progress_keys.h"
#include "support/app_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fwtest::AppFixture f;
  const std::string path = f.fake.files.privateDir() + "/myDB.txt";
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary) << input;
  f.start();
  for (int level = 1; level <= 4; ++level)
    for (int scene = 0; scene < 10; ++scene) {
      const int status = f.ui.scene_completion.at(progress::statusKey(level))[scene];
      const int resume = f.ui.LevelsubsceneCompletedStatus.at(progress::resumeKey(level))[scene];
      if (status < 0 || status > 1 || resume < 1 || resume > 3) std::abort();
    }
  std::ifstream in(path, std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (stored != input) {
    const auto lines = f.fake.files.readAllLines(fwtest::kProgressFile);
    if (!lines || lines->size() != 80) std::abort();
  }
  return 0;
}
