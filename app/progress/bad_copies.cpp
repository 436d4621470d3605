/*
 * Rotates a file's numbered copies to free bad-1.
 */
#include "app/progress/bad_copies.h"

namespace badcopy {

bool keep(fw::Files& files, const std::string& file) {
  files.remove(name(file, kKept));
  // Counts down, so bad-4 has left its name before bad-3 takes it.
  for (int n = kKept - 1; n >= 1; --n)
    if (files.exists(name(file, n))) files.rename(name(file, n), name(file, n + 1));
  return files.keepCopy(file, name(file, 1));
}

}  // namespace badcopy
