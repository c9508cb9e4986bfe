// The game's pictures, each with its path under the data folder.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

struct Picture {
    std::string path;
    Image image;
};

using Pictures = std::vector<Picture>;

Pictures font_pictures();       // the default font and the text font with its button pictures
Pictures particle_pictures();   // shapes, sparks, smoke, clusters and stars
Pictures interface_pictures();  // buttons, icons, rings, option icons, score panel
Pictures title_pictures();      // loading logo, game logo and title art
Pictures sprite_pictures();     // the player and the crawlers

// One review picture of every sheet, each shrunk to fit, on a dark board.
Image contact_sheet(const Pictures& pictures);

}  // namespace datagen
