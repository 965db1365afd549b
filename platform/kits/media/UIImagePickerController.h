#pragma once

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controllers/UIViewController.h"

namespace kits {

class UIImagePickerController;

enum class UIImagePickerControllerInfoKey { mediaType, originalImage, editedImage, mediaURL };

// Learns what the user chose, or that the user cancelled; the picker never closes itself.
class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) = 0;
    virtual void imagePickerController(UIImagePickerController& picker,
                                       const std::map<UIImagePickerControllerInfoKey, std::any>& info) = 0;
};

// The photo library picker over a folder of the machine: each file of the folder is one item, in name order.
// Choosing a picture hands it over as the original image (a UIImage) with its file address; choosing another
// file (a movie) hands over only its address and media type. There is no camera source on the desktop.
class UIImagePickerController : public uikit::UIViewController {
public:
    static std::shared_ptr<UIImagePickerController> create() {
        return std::shared_ptr<UIImagePickerController>(new UIImagePickerController());
    }

    enum class SourceType { photoLibrary, camera, savedPhotosAlbum };

    // The folder the library shows; the user's Pictures folder until set.
    static void setPhotoLibraryFolder(std::filesystem::path folder);
    static bool isSourceTypeAvailable(SourceType type);

    SourceType sourceType() const { return sourceType_; }
    void setSourceType(SourceType type) { sourceType_ = type; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    // Held weakly, as on the platform.
    void setDelegate(const std::shared_ptr<UIImagePickerControllerDelegate>& delegate) { delegate_ = delegate; }

    // The item views in order, and the cancel button, for tests that tap them.
    const std::vector<std::shared_ptr<uikit::UIButton>>& items() const { return items_; }
    const std::shared_ptr<uikit::UIButton>& cancelButton() const { return cancel_; }

    void loadView() override;

protected:
    UIImagePickerController() = default;

private:
    void choose(const std::filesystem::path& file);

    SourceType sourceType_ = SourceType::photoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<UIImagePickerControllerDelegate> delegate_;
    std::vector<std::shared_ptr<uikit::UIButton>> items_;
    std::shared_ptr<uikit::UIButton> cancel_;
};

}  // namespace kits
