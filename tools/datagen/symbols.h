// Small pictograms shared by the button, icon and option sheets, drawn as neon light.
#pragma once

#include "tools/datagen/image.h"

namespace datagen {

enum class Symbol {
    Pause,
    Cross,
    Restart,
    Play,
    Speaker,
    Note,
    Back,
    Forward,
    Up,
    Down,
    Plus,
    Minus,
    Check,
    Star,
    Expand,
    Gauge,
};

// Draws the symbol centred on (cx, cy), sized to a circle of radius r.
void draw_symbol(Image& image, Symbol symbol, float cx, float cy, float r, Rgb colour);

// A round button face: a dark disc inside a neon ring of the given colour.
void button_face(Image& image, float cx, float cy, float r, Rgb colour);

}  // namespace datagen
