// Fields of the story content tables.
#pragma once

struct ContentState {
};
