#pragma once

#include <memory>

#include "Effect/CubismBreath.hpp"
#include "Effect/CubismEyeBlink.hpp"
#include "Effect/CubismPose.hpp"
#include "Math/CubismModelMatrix.hpp"
#include "Math/CubismTargetPoint.hpp"
#include "Model/CubismMoc.hpp"
#include "Model/CubismModel.hpp"
#include "Model/CubismModelUserData.hpp"
#include "Motion/CubismMotionManager.hpp"
#include "Physics/CubismPhysics.hpp"
#include "Rendering/CubismRenderer.hpp"

namespace Live2D::Cubism::Framework {

// The base of a program's model class. It owns whatever its protected pointers point at.
//
// As in the framework's first release, `LoadModel` and the destructor trust the moc: a moc that the Core
// rejects, or none at all, crashes either of them. A program revives the moc with `CubismMoc::Create` first.
class CubismUserModel {
public:
    CubismUserModel();
    CubismUserModel(const CubismUserModel&) = delete;
    CubismUserModel& operator=(const CubismUserModel&) = delete;
    virtual ~CubismUserModel();

    // Each is called once at most. Of the others, a file that is rejected gives a log line and leaves its
    // pointer null.
    virtual void LoadModel(const csmByte* bytes, csmSizeInt size);
    virtual void LoadPose(const csmByte* bytes, csmSizeInt size);
    virtual void LoadPhysics(const csmByte* bytes, csmSizeInt size);
    virtual void LoadUserData(const csmByte* bytes, csmSizeInt size);

    // The caller owns the result, which is null for a file that is rejected.
    virtual ACubismMotion* LoadMotion(const csmByte* bytes, csmSizeInt size, const char* name,
                                      ACubismMotion::FinishedMotionCallback on_finished = nullptr);
    virtual ACubismMotion* LoadExpression(const csmByte* bytes, csmSizeInt size, const char* name);

    virtual void SetDragging(float x, float y) { _dragManager->Set(x, y); }
    virtual void MotionEventFired(const csmString&) {}

    CubismModel* GetModel() const { return _model; }
    CubismModelMatrix* GetModelMatrix() const { return _modelMatrix; }

    // These two need the model.
    virtual bool IsHit(CubismIdHandle mesh_id, float x, float y);
    void CreateRenderer();  // defined with the renderer, which is not portable

    void DeleteRenderer() { renderer.reset(); }

    template <class Renderer>
    Renderer* GetRenderer() {
        return dynamic_cast<Renderer*>(renderer.get());
    }

protected:
    CubismMoc* _moc = nullptr;
    CubismModel* _model = nullptr;
    CubismModelMatrix* _modelMatrix = nullptr;
    CubismMotionManager* _motionManager = new CubismMotionManager;
    CubismMotionManager* _expressionManager = new CubismMotionManager;
    CubismTargetPoint* _dragManager = new CubismTargetPoint;
    CubismEyeBlink* _eyeBlink = nullptr;
    CubismBreath* _breath = nullptr;
    CubismPose* _pose = nullptr;
    CubismPhysics* _physics = nullptr;
    CubismModelUserData* _modelUserData = nullptr;

private:
    std::unique_ptr<Rendering::CubismRenderer> renderer;
};

}  // namespace Live2D::Cubism::Framework
