/*
 * Loads a model's files into the objects it owns, tears them down in order and tests points
 * against meshes. LoadModel comes before IsHit, which reads the model and the matrix made there;
 * the other loaders need neither.
 */
#include "Model/CubismUserModel.hpp"

#include "Motion/CubismExpressionMotion.hpp"
#include "Motion/CubismMotion.hpp"

namespace Live2D::Cubism::Framework {

CubismUserModel::CubismUserModel() {
    // The handler keeps this object's address, so the manager must not outlive the object; the
    // destructor deletes it.
    _motionManager->on_event = [this](const std::string& text) { MotionEventFired(text.c_str()); };
}

CubismUserModel::~CubismUserModel() {
    DeleteRenderer();
    [](auto*... owned) { (delete owned, ...); }(_motionManager, _expressionManager, _dragManager, _eyeBlink,
                                                _breath, _pose, _physics, _modelUserData, _modelMatrix);
    // The moc deletes its model and counts it down, so the moc itself has to go last.
    _moc->DeleteModel(_model);
    CubismMoc::Delete(_moc);
}

void CubismUserModel::LoadModel(const csmByte* bytes, csmSizeInt size) {
    _moc = CubismMoc::Create(bytes, size);
    _model = _moc->CreateModel();
    _model->SaveParameters();
    _modelMatrix = new CubismModelMatrix(_model->GetCanvasWidth(), _model->GetCanvasHeight());
}

void CubismUserModel::LoadPose(const csmByte* bytes, csmSizeInt size) {
    _pose = create_from_json<CubismPose>(bytes, size);
}

void CubismUserModel::LoadPhysics(const csmByte* bytes, csmSizeInt size) {
    _physics = create_from_json<CubismPhysics>(bytes, size);
}

void CubismUserModel::LoadUserData(const csmByte* bytes, csmSizeInt size) {
    _modelUserData = create_from_json<CubismModelUserData>(bytes, size);
}

ACubismMotion* CubismUserModel::LoadMotion(const csmByte* bytes, csmSizeInt size, const char*,
                                           ACubismMotion::FinishedMotionCallback on_finished) {
    ACubismMotion* const motion = create_from_json<CubismMotion>(bytes, size);
    if (motion) motion->SetFinishedMotionHandler(on_finished);
    return motion;
}

ACubismMotion* CubismUserModel::LoadExpression(const csmByte* bytes, csmSizeInt size, const char*) {
    return create_from_json<CubismExpressionMotion>(bytes, size);
}

bool CubismUserModel::IsHit(CubismIdHandle mesh_id, float x, float y) {
    for (const Mesh& mesh : _model->meshes()) {
        if (mesh.id == mesh_id) {
            // Undoes the placement to get back to the canvas: at scale 2 and offset 1, 3 becomes
            // (3 - 1) / 2 = 1. The first mesh with the id decides, even on a miss.
            return mesh.bounds_contain(_modelMatrix->x_axis.invert(x), _modelMatrix->y_axis.invert(y));
        }
    }
    return false;
}

}  // namespace Live2D::Cubism::Framework
