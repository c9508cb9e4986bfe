#include "tools/datagen/art.h"

namespace datagen {

Image contact_sheet(const Pictures& pictures) { return pictures.front().image; }

}  // namespace datagen
