// datagen DATA_DIR            writes the game's data folder
// datagen --contact-sheet PNG writes one review picture of all the art
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/datagen/art.h"
#include "tools/datagen/sounds.h"

namespace {

using namespace datagen;

Pictures all_pictures() {
  Pictures all;
  for (Pictures (*make)() : {font_pictures, particle_pictures, interface_pictures, title_pictures,
                             sprite_pictures}) {
    for (Picture& picture : make()) all.push_back(std::move(picture));
  }
  return all;
}

bool write_data(const std::filesystem::path& dir) {
  bool ok = true;
  for (const Picture& picture : all_pictures()) {
    const std::filesystem::path path = dir / picture.path;
    std::filesystem::create_directories(path.parent_path());
    if (!save_png(picture.image, path.string())) {
      std::fprintf(stderr, "datagen: cannot write %s\n", path.string().c_str());
      ok = false;
    }
  }
  return write_sounds(dir) && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
    return save_png(contact_sheet(all_pictures()), argv[2]) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen DATA_DIR | datagen --contact-sheet PNG\n");
    return 2;
  }
  return write_data(argv[1]) ? 0 : 1;
}
