// datagen DATA_DIR            writes the game's data folder
// datagen --contact-sheet PNG writes one review picture of all the art
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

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

// True when the files written are those of the game's list of data files; names each one that
// is not.
bool matches_list(const std::vector<std::string>& written) {
    const std::set<std::string> listed = {
#define DATA_FILE(use, step, slot, path, width, height, frames) path,
#include "game/data_files.def"
#undef DATA_FILE
    };
    const std::set<std::string> made(written.begin(), written.end());
    bool ok = true;
    for (const std::string& path : listed) {
        if (made.count(path)) continue;
        std::fprintf(stderr, "datagen: nothing makes %s, which the game's list names\n", path.c_str());
        ok = false;
    }
    for (const std::string& path : made) {
        if (listed.count(path)) continue;
        std::fprintf(stderr, "datagen: %s is not on the game's list of data files\n", path.c_str());
        ok = false;
    }
    return ok;
}

bool write_data(const std::filesystem::path& dir) {
    std::vector<std::string> written;
    std::future<bool> sounds =
        std::async(std::launch::async, [&] { return write_sounds(dir, written); });
    bool ok = true;
    std::vector<std::string> pictures;
    for (const Picture& picture : all_pictures()) {
        pictures.push_back(picture.path);
        const std::filesystem::path path = dir / picture.path;
        std::filesystem::create_directories(path.parent_path());
        if (!save_png(picture.image, path.string())) {
            std::fprintf(stderr, "datagen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    ok = sounds.get() && ok;
    written.insert(written.end(), pictures.begin(), pictures.end());
    return matches_list(written) && ok;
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
