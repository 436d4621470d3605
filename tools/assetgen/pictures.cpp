/*
 * Makes the pack's pictures, story pictures first, then screen art.
 */
#include "pack.h"
#include "story_art.h"
#include "ui_art.h"

namespace ag {

void buildPictures(const Pack& pack) {
  buildStoryPictures(pack);
  buildUiPictures(pack);
}

}  // namespace ag
