/*
 * Ties the Live2D framework to the life of the Direct3D device. The framework starts when the
 * device is created; around a reset the models in `l2d_list` give up what they hold on the device
 * and then make it again. Before each frame the clock is read once, and all listed models are
 * updated and drawn within one scene.
 */
#include "models/live2d/live2d_client.h"

#include <Rendering/D3D9/CubismRenderer_D3D9.hpp>

#include "bitmap/device.h"
#include "host/runtime/game_window.h"
#include "models/live2d/allocator.h"
#include "models/live2d/debug_print.h"
#include "models/live2d/frame_delta.h"
#include "models/live2d/l2d.h"
#include "models/live2d/texture_manager.h"

namespace lvx {
namespace {

using Csm::CubismFramework;
using Csm::Rendering::CubismRenderer_D3D9;

// The framework's offscreen frames are drawn inside a scene, which it leaves to us to open.
class ModelScene {
public:
    ModelScene() {
        // The scene encloses the framework's frame: opened before `StartFrame`, closed after
        // `EndFrame`.
        d3d_device->BeginScene();
        CubismRenderer_D3D9::StartFrame(d3d_device, screen_width, screen_height);
    }

    ~ModelScene() {
        CubismRenderer_D3D9::EndFrame(d3d_device);
        d3d_device->EndScene();
    }
};

class Live2DClient final : public RendererClient {
public:
    Live2DClient() {
        cubism_option.LogFunction = debug_print_message;
        cubism_option.LoggingLevel = CubismFramework::Option::LogLevel_Verbose;
    }

    void device_created() override {
        // `StartUp` hands over the allocator and must come before `Initialize`, which already
        // allocates.
        CubismFramework::StartUp(&allocator, &cubism_option);
        CubismFramework::Initialize();
        CubismRenderer_D3D9::InitializeConstantSettings(1, d3d_device);
        // A first reading, so that the first frame measures its time from here.
        update_frame_delta();
        after_device_reset();
    }

    void device_closing() override { before_device_reset(); }

    void before_device_reset() override {
        // The models drop their renderers before the textures bound to these are released.
        for (L2D* sprite : l2d_list) sprite->loaded_model().leave_device();
        CubismRenderer_D3D9::OnDeviceLost();
        LAppTextureManager::instance().release_textures();
    }

    void after_device_reset() override {
        for (L2D* sprite : l2d_list) sprite->loaded_model().enter_device();
    }

    void before_frame() override {
        // Read even without models, or the first one loaded later would advance by all the time
        // that has passed since the last reading.
        update_frame_delta();
        if (l2d_list.empty()) return;
        const ModelScene scene;
        for (L2D* sprite : l2d_list) sprite->render_model();
    }

private:
    LAppAllocator allocator;
    CubismFramework::Option cubism_option{};
};

}  // namespace

RendererClient& live2d_client() {
    // Never destroyed: the framework is never shut down, and points at the allocator and the option record.
    static Live2DClient& client = *new Live2DClient;
    return client;
}

}  // namespace lvx
