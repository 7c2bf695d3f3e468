#pragma once

#include "app/events.h"

// The browser's events on their way to the frame: the mouse, fingers and
// keys, handed over by the page. The frame loop admits them at the start of
// each frame.

// Moves the events queued since the last frame into the frame's queue in
// order; a press away from where the last plant pass looked waits for the
// next frame behind a motion to its position.
void admitEvents(const Input& input);
