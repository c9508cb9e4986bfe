// The graphics module: include this to draw.
//
// - device.h   gxtkGraphics, the device that batches primitives for OpenGL
// - surface.h  gxtkSurface, pictures kept in memory with textures made on demand
// - context.h  c_GraphicsContext and the bb_graphics_* state, matrix and drawing calls
// - image.h    c_Image and c_Frame, loading and drawing images (one by one or in runs), the font
// - affine.h   the steps that every matrix operation is made of
// - gl_seam.h, host_seam.h  the seams to OpenGL and to the host, which tests replace
#pragma once

#include "graphics/affine.h"
#include "graphics/context.h"
#include "graphics/device.h"
#include "graphics/gl_seam.h"
#include "graphics/host_seam.h"
#include "graphics/image.h"
#include "graphics/surface.h"

// The graphics module's defaults and collector roots, for the program's start-up.
void bb_graphics_Defaults();
void bb_graphics_Roots();
