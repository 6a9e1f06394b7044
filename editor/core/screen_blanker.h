// Saves the screen and shows a wandering "press any key" box until a key is
// pressed; the key only wakes the screen.
#pragma once

void ScreenBlanker();
