/*
 * Holds one request at a time: `present` stores it, and the picker's delegate calls come back
 * here, where a picture uses it up and a cancel leaves it stored.
 */
#include "App/AppLayers/Presentation/UIKit/ImagePicker/ImagePicker.h"

#include <utility>

std::shared_ptr<ImagePicker> ImagePicker::create() {
    auto picker = std::shared_ptr<ImagePicker>(new ImagePicker());
    // Set after construction, since no shared pointer to the object exists while its constructor
    // runs.
    picker->picker_->setDelegate(picker);
    return picker;
}

void ImagePicker::present(const std::shared_ptr<uikit::UIViewController>& viewController,
                          std::function<void(uikit::UIImage)> callback) {
    viewController_ = viewController;
    // Stored before the presenter is checked, so a request without a presenter still replaces the
    // previous one.
    callback_ = std::move(callback);
    if (viewController) viewController->present(picker_, true);
}

void ImagePicker::imagePickerControllerDidCancel(kits::UIImagePickerController& picker) { picker.dismiss(true); }

void ImagePicker::imagePickerController(kits::UIImagePickerController& picker,
                                        const std::map<kits::UIImagePickerControllerInfoKey, std::any>& info) {
    picker.dismiss(true);
    const auto found = info.find(kits::UIImagePickerControllerInfoKey::originalImage);
    if (found == info.end()) return;
    // The pointer form of any_cast gives null for a value of another type instead of throwing.
    const auto* image = std::any_cast<uikit::UIImage>(&found->second);
    if (!image) return;
    // Used up before it runs, so that a new request made from the callback keeps its own.
    const auto callback = std::exchange(callback_, nullptr);
    if (callback) callback(*image);
}
