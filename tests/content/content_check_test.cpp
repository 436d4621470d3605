// The content checker: passes the valid fixture and names the place and the rule of each broken one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/content/content_check.h"
#include "app/content/story_tables.h"
#include "support/content_fixture.h"

namespace {

using fwtest::setSentence;

// Runs the content checker on the valid story and on damaged copies of it. The valid story must
// give no message and must not make the throwing form throw. For the damaged ones, a table pairs
// an edit with the place and rule the message has to name, and one loop applies each edit to a new
// copy and compares the text. The checks work on content in memory, and the path handed over
// serves here as the label at the front of the message.
TEST(ContentCheck, PassesTheValidFixture) {
  const std::optional<std::string> broken = checkContent(fwtest::validContent());
  // Dereferencing is fine here because the streamed part runs only on failure, when a message
  // exists.
  EXPECT_FALSE(broken) << *broken;
  EXPECT_NO_THROW(requireValidContent(fwtest::validContent(), "content.json"));
}

TEST(ContentCheck, NamesThePlaceAndTheRuleOfEachBrokenFixture) {
  // Each case breaks one rule of the valid fixture; scene and subscene numbers count from 1.
  const struct {
    // Expected right after the path. The closing colon matters: "scene 4: " does not match a
    // message about one of that scene's subscenes.
    const char* place;
    // A fragment of the message, not all of it, so it may stop early, as with the empty title.
    const char* rule;
    // Edits the copy in place. checkContent returns at most one message, so keep an edit to a
    // single fault, or the message may name the other one.
    std::function<void(fw::StoryContent&)> breakIt;
  } cases[] = {
      {"scene 4: ", "title \"Fox-Den\" may hold only letters and spaces",
       [](auto& c) { c.scenes[3].title = "Fox-Den"; }},
      {"scene 4: ", "title \"\"", [](auto& c) { c.scenes[3].title = ""; }},
      {"scene 2 subscene 3: ", "must be words separated by single spaces",
       [](auto& c) { setSentence(c, 1, 3, "The hen is  big and red.", "big"); }},
      {"scene 2 subscene 3: ", "word \".\" of the sentence must be letters",
       [](auto& c) { setSentence(c, 1, 3, "The hen is big and red .", "big"); }},
      {"scene 3 subscene 1: ", "the sentence has 5 words; K = 5 allows at most 4",
       [](auto& c) { setSentence(c, 2, 1, "Ben has a red van.", "has"); }},
      {"scene 5: ", "the longest sentence has 7 words; K = 9 needs 8",
       [](auto& c) { setSentence(c, 4, 1, "Bud the bug sat on a rug.", "bug"); }},
      {"scene 7 subscene 2: ", "timing has 4 columns; this scene needs K = 5",
       [](auto& c) { c.scenes[6].subscenes[1].timing.pop_back(); }},
      {"scene 7 subscene 2: ", "timing column 0 is 0; the first word must start after 0",
       [](auto& c) { c.scenes[6].subscenes[1].timing[0] = 0; }},
      {"scene 7 subscene 2: ", "timing column 2 (0.5) must come after column 1 (0.6)",
       [](auto& c) { c.scenes[6].subscenes[1].timing[2] = 0.5f; }},
      {"scene 7 subscene 3: ", "timing column 4 (2) must repeat the end moment 1.6",
       [](auto& c) { c.scenes[6].subscenes[2].timing[4] = 2; }},
      {"scene 8 subscene 1: ", "activity word \"spins\" has 5 letters; 1 to 4 are allowed",
       [](auto& c) { c.scenes[7].subscenes[0].activity = "spins"; }},
      {"scene 8 subscene 1: ", "activity word \"\" has 0 letters",
       [](auto& c) { c.scenes[7].subscenes[0].activity = ""; }},
      {"scene 8 subscene 2: ", "activity word \"fly.\" must be letters only",
       [](auto& c) { c.scenes[7].subscenes[1].activity = "fly."; }},
      {"scene 8 subscene 2: ", "activity word \"cat\" does not occur in its sentence",
       [](auto& c) { c.scenes[7].subscenes[1].activity = "cat"; }},
      {"scene 8 subscene 2: ", "activity word \"Fly\" does not occur in its sentence",  // case counts
       [](auto& c) { c.scenes[7].subscenes[1].activity = "Fly"; }},
      {"scene 2 subscene 2: ", "activity word \"hen\" does not occur in its sentence",  // "!" is not stripped
       [](auto& c) { setSentence(c, 1, 2, "Pam fed the hen!", "hen"); }},
      {"scene 8 subscene 3: ", "activity word \"gets\" occurs 2 times in its sentence; it must occur once",
       [](auto& c) { setSentence(c, 7, 3, "Meg gets, gets the fly.", "gets"); }},
      {"scene 5 subscene 2: ", "activity word \"up\" must occur twice in its sentence: as the fourth word",
       [](auto& c) { setSentence(c, 4, 2, "Bud can go up and away.", "up"); }},
      {"scene 5 subscene 2: ", "activity word \"up\" must occur twice in its sentence: as the fourth word",
       [](auto& c) { setSentence(c, 4, 2, "Bud up, up can go away.", "up"); }},
      {"scene 10 subscene 3: ", "activity word \"top\" must be the last word of its sentence, followed by \".\"",
       [](auto& c) { setSentence(c, 9, 3, "On top sat Kit.", "top"); }},
      {"scene 10 subscene 1: ", "activity word \"hop\" must be the last word of its sentence, followed by \".\"",
       [](auto& c) { setSentence(c, 9, 1, "Kit can hop,", "hop"); }},
      {"scene 7 subscene 3: ", "activity word \"sip\" ends its sentence; only the subscenes listed as sentence-final may",
       [](auto& c) { setSentence(c, 6, 3, "We can sip.", "sip"); }},
      {"scene 7 subscene 3: ", "activity word \"had\" is also the activity word of scene 1 subscene 2",
       [](auto& c) { setSentence(c, 6, 3, "We had it.", "had"); }},
      {"scene 9 subscene 2: ", "activity word \"Jam\" is also the activity word of scene 9 subscene 1",
       [](auto& c) { setSentence(c, 8, 2, "Jam, she has a lid.", "Jam"); }},
      {"scene 1 subscene 2: ", "the sentence must have 3 words",
       [](auto& c) { setSentence(c, 0, 2, "Tam had the jam.", "had"); }},
      {"scene 1 subscene 3: ", "the sentence must end in \".\"",
       [](auto& c) { setSentence(c, 0, 3, "Dad got a cap!", "a"); }},
      {"scene 1 subscene 3: ", "activity word \"Dad\" must be the third word of the sentence",
       [](auto& c) { c.scenes[0].subscenes[2].activity = "Dad"; }},
  };
  for (const auto& c : cases) {
    // A new copy for each case keeps one edit from leaking into the next.
    fw::StoryContent content = fwtest::validContent();
    c.breakIt(content);
    const std::optional<std::string> broken = checkContent(content, "pack/content.json");
    // A fatal assertion, since the next lines dereference the message; it ends the test and leaves
    // the remaining cases unrun.
    ASSERT_TRUE(broken) << c.rule;
    // Searching from position 0 makes this a prefix test: path, then place, with nothing before
    // them.
    EXPECT_EQ(broken->rfind(std::string("pack/content.json: ") + c.place, 0), 0u) << *broken;
    EXPECT_NE(broken->find(c.rule), std::string::npos) << *broken;
  }
}

}  // namespace
