#pragma once

#include <functional>
#include <memory>

#include "platform/kits/media/UIImagePickerController.h"

// One picture from the user's library for a screen: presents the platform picker, closes it when the user has
// chosen or cancelled, and hands a chosen picture to the request's callback, which a choice then uses up.
class ImagePicker : public kits::UIImagePickerControllerDelegate,
                    public std::enable_shared_from_this<ImagePicker> {
public:
    static std::shared_ptr<ImagePicker> create();

    // Presents the picker from `viewController` (held weakly) for `callback`; without a presenter nothing shows.
    void present(const std::shared_ptr<uikit::UIViewController>& viewController,
                 std::function<void(uikit::UIImage)> callback);

    void imagePickerControllerDidCancel(kits::UIImagePickerController& picker) override;
    void imagePickerController(kits::UIImagePickerController& picker,
                               const std::map<kits::UIImagePickerControllerInfoKey, std::any>& info) override;

    const std::shared_ptr<kits::UIImagePickerController>& picker() const { return picker_; }
    bool hasCallback() const { return static_cast<bool>(callback_); }

protected:
    ImagePicker() = default;

private:
    std::weak_ptr<uikit::UIViewController> viewController_;
    std::shared_ptr<kits::UIImagePickerController> picker_ = kits::UIImagePickerController::create();
    std::function<void(uikit::UIImage)> callback_;
};
