// The game's characters, drawable at any size: k = 1 fits a 36 x 36 cell.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

// The player: a neon ring around a dark core, where the game prints the bombs left.
void draw_player(Image& image, float cx, float cy, float k);
// The player while its bomb goes off: a white-hot core with the ring split into arcs.
void draw_player_blasting(Image& image, float cx, float cy, float k);
// A crawler seen from above: a round body with six legs and two eyes. Each look moves the legs
// and the eyes: 0 looking ahead, 1 glancing aside, 2 blinking. Targets are magenta and crowned.
void draw_crawler(Image& image, float cx, float cy, float k, int look, bool target);

}  // namespace datagen
