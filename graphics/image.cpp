// Images: frame layout, flags and loading.
#include "graphics/image.h"

#include "graphics/context.h"
#include "graphics/host_seam.h"

int c_Image::m_DefaultFlags = 0;

c_Frame* c_Frame::m_new(int x, int y) {
    m_x = x;
    m_y = y;
    return this;
}

c_Frame* c_Frame::m_new2() { return this; }

c_Image* c_Image::m_new() { return this; }

// The surface, the frame array and the source image are all reached through the image, so they are
// marked with it.
void c_Image::mark() {
    gc_mark_q(m_surface);
    gc_mark_q(m_frames);
    gc_mark_q(m_source);
}

namespace {

void RequireFirstInit(const c_Image* image) {
    // Both init methods begin here, so an image can be set up once. A second call finds m_surface
    // already set and raises an error.
    if (image->m_surface) bbError(String(u"Image already initialized"));
}

[[noreturn]] void FrameOutsideSurface() { bbError(String(u"Image frame outside surface")); }

}  // namespace

// A count below 1 gives an image without frames, which draws nothing.
c_Image* c_Image::p_Init(gxtkSurface* surface, int frameCount, int flags) {
    RequireFirstInit(this);
    gc_assign(m_surface, surface);
    // Integer division drops the remainder. For example, width 100 with 3 frames gives 33-wide
    // frames at x 0, 33 and 66, leaving the last column unused.
    m_width = frameCount > 0 ? surface->Width() / frameCount : 0;
    m_height = surface->Height();
    if (frameCount > 0) {
        Array<c_Frame*> frames(frameCount);
        for (int i = 0; i < frameCount; ++i) frames.Set(i, (new c_Frame())->m_new(i * m_width, 0));
        gc_assign(m_frames, frames);
    }
    p_ApplyFlags(flags);
    return this;
}

c_Image* c_Image::p_Init2(gxtkSurface* surface, int x, int y, int width, int height,
                          int frameCount, int flags, c_Image* source, int srcX, int srcY,
                          int srcWidth, int srcHeight) {
    RequireFirstInit(this);
    gc_assign(m_surface, surface);
    gc_assign(m_source, source);
    m_width = width;
    m_height = height;
    if (frameCount > 0) {
        Array<c_Frame*> frames(frameCount);
        // Positions are kept in 64 bits so that cx + width and cy + height cannot overflow int.
        long long cx = x;
        long long cy = y;
        for (int i = 0; i < frameCount; ++i) {
            // A frame that would pass the source's right edge starts the next row at x = 0. For
            // example, srcWidth 64, width 32 and x 0 put frames at 0 and 32, then wrap the third
            // to (0, height).
            if (cx + width > srcWidth) {
                cy += height;
                // A frame wider than the source fits in no row at all.
                if (width > srcWidth) FrameOutsideSurface();
                cx = 0;
            }
            if (cy + height > srcHeight) FrameOutsideSurface();
            // Positions are relative to the source rectangle; adding srcX and srcY turns them into
            // surface coordinates.
            frames.Set(i, (new c_Frame())->m_new(static_cast<int>(cx + srcX),
                                                static_cast<int>(cy + srcY)));
            cx += width;
        }
        gc_assign(m_frames, frames);
    }
    p_ApplyFlags(flags);
    return this;
}

int c_Image::p_ApplyFlags(int flags) {
    m_flags = flags;
    int frameCount = m_frames.Length();
    if (m_flags & m_PadX) {
        // Each frame moves in one pixel and loses two. For example, a 34-wide frame at x 0 becomes
        // 32 wide at x 1.
        for (int i = 0; i < frameCount; ++i) m_frames[i]->m_x += 1;
        m_width -= 2;
    }
    if (m_flags & m_PadY) {
        for (int i = 0; i < frameCount; ++i) m_frames[i]->m_y += 1;
        m_height -= 2;
    }
    if (m_flags & m_CentreHandle) {
        // The handle comes from the size after trimming, and the flag itself is not kept in
        // m_flags.
        m_flags &= ~m_CentreHandle;
        m_handleX = static_cast<float>(m_width) * 0.5f;
        m_handleY = static_cast<float>(m_height) * 0.5f;
    }
    // Only one frame at the origin whose size matches the surface gets this flag, which lets
    // DrawImage draw the whole surface. A trimmed frame is narrower than the surface, so it never
    // gets the flag.
    if (frameCount == 1 && m_frames[0]->m_x == 0 && m_frames[0]->m_y == 0 &&
        m_width == m_surface->Width() && m_height == m_surface->Height()) {
        m_flags |= m_WholeSurface;
    }
    return 0;
}

int c_Image::p_SetHandle(float x, float y) {
    m_handleX = x;
    m_handleY = y;
    m_flags &= ~m_CentreHandle;
    return 0;
}

namespace {

gxtkSurface* LoadImageSurface(String path) {
    // With no device yet the load gives null, and so does LoadImage.
    if (!bb_graphics_device) return nullptr;
    return bb_graphics_device->LoadSurface(GraphicsHostInUse().FixDataPath(path));
}

}  // namespace

bool DecodeImageAhead(String path) {
    // With no device there is no later load to wait for.
    if (!bb_graphics_device) return true;
    return bb_graphics_device->DecodeSurfaceAhead(GraphicsHostInUse().FixDataPath(path));
}

c_Image* bb_graphics_LoadImage(String path, int frameCount, int flags) {
    gxtkSurface* surface = LoadImageSurface(path);
    if (!surface) return nullptr;
    return (new c_Image())->m_new()->p_Init(surface, frameCount, flags);
}

c_Image* bb_graphics_LoadImage2(String path, int frameWidth, int frameHeight, int frameCount,
                                int flags) {
    gxtkSurface* surface = LoadImageSurface(path);
    if (!surface) return nullptr;
    // The source rectangle is the whole surface, so frames are cut from its top-left corner.
    return (new c_Image())->m_new()->p_Init2(surface, 0, 0, frameWidth, frameHeight, frameCount,
                                             flags, nullptr, 0, 0, surface->Width(),
                                             surface->Height());
}
