#pragma once

#include "Id/CubismId.hpp"
#include "Type/CubismBasicType.hpp"
#include "Type/csmMap.hpp"
#include "Type/csmString.hpp"

namespace Live2D::Cubism::Framework {

// What a model is made of. A file that is not named reads as "", a fade time that is not given as -1.
// Every index must be below its count.
class ICubismModelSetting {
public:
    virtual ~ICubismModelSetting() = default;

    virtual const char* GetModelFileName() = 0;
    virtual const char* GetPhysicsFileName() = 0;
    virtual const char* GetPoseFileName() = 0;
    virtual const char* GetUserDataFile() = 0;

    virtual int GetTextureCount() = 0;
    virtual const char* GetTextureFileName(int index) = 0;

    virtual int GetHitAreasCount() = 0;
    virtual CubismIdHandle GetHitAreaId(int index) = 0;
    virtual const char* GetHitAreaName(int index) = 0;

    virtual int GetExpressionCount() = 0;
    virtual const char* GetExpressionName(int index) = 0;
    virtual const char* GetExpressionFileName(int index) = 0;

    virtual int GetMotionGroupCount() = 0;
    virtual const char* GetMotionGroupName(int index) = 0;
    virtual int GetMotionCount(const char* group) = 0;
    virtual const char* GetMotionFileName(const char* group, int index) = 0;
    virtual float GetMotionFadeInTimeValue(const char* group, int index) = 0;
    virtual float GetMotionFadeOutTimeValue(const char* group, int index) = 0;

    virtual int GetEyeBlinkParameterCount() = 0;
    virtual CubismIdHandle GetEyeBlinkParameterId(int index) = 0;
    virtual int GetLipSyncParameterCount() = 0;
    virtual CubismIdHandle GetLipSyncParameterId(int index) = 0;

    // False when there is no layout.
    virtual bool GetLayoutMap(csmMap<csmString, csmFloat32>& filled) = 0;
};

}  // namespace Live2D::Cubism::Framework
