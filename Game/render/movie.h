#pragma once

namespace lvx {

class Bitmap;

// A movie that plays in a sprite.
class Movie {
public:
    virtual ~Movie() = default;

    // Starts its clock; until then it stands still.
    virtual void play() = 0;
    virtual bool playing() const = 0;

    // Writes the next frame into the sprite's bitmap, which may be null, if one is due. False after the last.
    virtual bool advance_video(Bitmap* frame) = 0;

    virtual int frame_width() const = 0;
    virtual int frame_height() const = 0;
};

}  // namespace lvx
