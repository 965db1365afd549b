/*
 * Lets a screen work with a camera preview without knowing the view class behind it; results that
 * take time come back through callbacks.
 */
#pragma once

#include <functional>

#include "platform/uikit/views/UIImage.h"

// What a screen asks of a live camera preview.
class CameraViewProtocol {
public:
    // CameraView reports a refusal and a restriction alike as notAuthorized, and asks the user
    // only in the state notDetermined.
    enum class PermissionState { authorized, notAuthorized, notDetermined };
    enum class CaptureSource { frontCamera, backCamera };

    virtual ~CameraViewProtocol() = default;

    virtual void setup(std::function<void()> completion) = 0;
    virtual PermissionState permissionState() const = 0;
    virtual void requestPermission(std::function<void(PermissionState)> completion) = 0;
    virtual void takePhoto(std::function<void(uikit::UIImage)> callback) = 0;
    virtual CaptureSource captureSource() const = 0;
    virtual void switchCamera() = 0;
    virtual void startSession(std::function<void()> completion) = 0;
    virtual void stopSession(std::function<void()> completion) = 0;
};
