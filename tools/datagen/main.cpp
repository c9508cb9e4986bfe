// datagen DATA_DIR            writes the game's data folder
// datagen --contact-sheet PNG writes one review picture of all the art
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "tools/datagen/art.h"
#include "tools/datagen/sounds.h"

namespace {

using namespace datagen;

// Each group is drawn on its own thread; the groups share nothing, so the result does not
// depend on the order they finish in.
Pictures all_pictures() {
    std::vector<std::future<Pictures>> groups;
    for (Pictures (*make)() :
         {font_pictures, particle_pictures, interface_pictures, title_pictures, sprite_pictures}) {
        groups.push_back(std::async(std::launch::async, make));
    }
    Pictures all;
    for (auto& group : groups) {
        for (Picture& picture : group.get()) all.push_back(std::move(picture));
    }
    return all;
}

bool write_data(const std::filesystem::path& dir) {
    std::future<bool> sounds = std::async(std::launch::async, [&] { return write_sounds(dir); });
    bool ok = true;
    for (const Picture& picture : all_pictures()) {
        const std::filesystem::path path = dir / picture.path;
        std::filesystem::create_directories(path.parent_path());
        if (!save_png(picture.image, path.string())) {
            std::fprintf(stderr, "datagen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    return sounds.get() && ok;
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
