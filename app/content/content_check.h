// The content checker: proves the rules every story obeys before the app starts on it.
//
// Per scene S (0..9): a title of letters and spaces; three sentences of words separated by single
// spaces, punctuation attached to the word it follows; the longest sentence has K - 1 words, K from
// kTimingColumns. Each timing row has K columns: the word starts (the first after 0, rising), the end
// moment after the last start, and the end moment repeated to column K - 1. Each activity word has
// 1 to 4 letters and occurs once in its sentence (twice where scene_exceptions.h says so); it ends
// its sentence exactly where scene_exceptions.h says. The thirty activity words differ (ignoring
// case). Scene 1 tells the story in a 2-, a 3- and a 4-word sentence, each ending in ".", with the
// activity words at the second, second and third word.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/content/activity_outline.h"
#include "app/content/content_state.h"
#include "platform/content_file.h"

// K per scene: one more than the word count of the scene's longest sentence.
inline constexpr std::array<std::size_t, 10> kTimingColumns{5, 7, 5, 5, 9, 8, 5, 6, 6, 5};

// The first broken rule as one message naming the file, the place and the rule, e.g.
// "content.json: scene 5 subscene 2: activity word \"cat\" does not occur in its sentence";
// nothing when every rule holds.
std::optional<std::string> checkContent(const fw::StoryContent& content, const std::string& file = "content.json");

// For start-up: throws fw::ContentError with checkContent's message when a rule is broken.
void requireValidContent(const fw::StoryContent& content, const std::string& file);

// The activity word is a drawn object of its picture, with its outline: every subscene's outline
// file (respath::activityOutline under the pack's `resourcesDir`) exists, reads, outlines this
// word, and each part is at least a finger's room wide and high, no bigger than 1400 x 1200, inside
// the scene picture and reaching the canvas's tap band by a finger's room. Fills `outlines`; the
// first fault as one message naming the file, e.g. "pack/Resources/scenes/Duck Pond/bw02_outline.json:
// not valid JSON".
std::optional<std::string> checkActivityOutlines(const fw::StoryContent& content, const std::string& resourcesDir,
                                                 ActivityOutlines& outlines);
// For start-up: the outlines, or fw::ContentError with checkActivityOutlines's message.
ActivityOutlines requireActivityOutlines(const fw::StoryContent& content, const std::string& resourcesDir);
