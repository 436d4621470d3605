// The shipped stories obey every content rule (the read-along's sound is checked in
// pack_reading_test.cpp).
#include <gtest/gtest.h>

#include "app/content/content_check.h"
#include "pack/pack_files.h"

namespace fwpack {
namespace {

fw::StoryContent shippedContent() { return fw::loadContent((packDir() / "content.json").string()); }

TEST(PackContent, ShippedStoriesObeyEveryContentRule) {
  EXPECT_EQ(checkContent(shippedContent(), "content.json"), std::nullopt);
}

}  // namespace
}  // namespace fwpack
