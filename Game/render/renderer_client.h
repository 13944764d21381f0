#pragma once

#include <vector>

namespace lvx {

// How the renderer reaches the rooms above it. None of these may run script code.
class RendererClient {
public:
    // A renderer has made `d3d_device`: at start-up, and again at each `Graphics.__reset__`.
    virtual void device_created() {}

    // The device is about to go, and everything made on it must be released. Bitmaps see to themselves.
    virtual void device_closing() {}

    // Everything in the default pool must be released. While resets fail, this comes again and again.
    virtual void before_device_reset() {}
    virtual void after_device_reset() {}

    // Before the sprites are prepared and the scene begins.
    virtual void before_frame() {}

protected:
    ~RendererClient() = default;
};

// Called in this order. Filled before the first renderer is made, with objects that live for the whole run.
extern std::vector<RendererClient*> renderer_clients;

}  // namespace lvx
