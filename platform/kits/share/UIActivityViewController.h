#pragma once

#include <memory>
#include <vector>

#include "platform/kits/URL.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/controllers/UIViewController.h"

namespace kits {

// The share sheet for files: presented as a sheet that lists the file names. On the desktop its one action
// opens the folder of the first file through the application's opener and closes the sheet; where the opener
// cannot open it, the sheet stays and shows where the file was saved. The other button closes the sheet.
class UIActivityViewController : public uikit::UIViewController {
public:
    // Application activities of the phone have no counterpart here.
    static std::shared_ptr<UIActivityViewController> create(std::vector<URL> activityItems) {
        return std::shared_ptr<UIActivityViewController>(new UIActivityViewController(std::move(activityItems)));
    }

    const std::vector<URL>& activityItems() const { return activityItems_; }

    // The sheet's parts, for tests that read or tap them.
    const std::vector<std::shared_ptr<uikit::UILabel>>& itemLabels() const { return itemLabels_; }
    const std::shared_ptr<uikit::UIButton>& openFolderButton() const { return openFolder_; }
    const std::shared_ptr<uikit::UIButton>& closeButton() const { return close_; }
    // Where the file was saved, shown once its folder could not be opened; hidden until then.
    const std::shared_ptr<uikit::UILabel>& savedPlaceLabel() const { return savedPlace_; }

    void loadView() override;

    // The "file://" address of the folder that holds the first file item; none when there is none.
    std::optional<std::string> folderAddress() const;

protected:
    explicit UIActivityViewController(std::vector<URL> activityItems);

private:
    void openFolder();
    void showSavedPlace();

    std::vector<URL> activityItems_;
    std::vector<std::shared_ptr<uikit::UILabel>> itemLabels_;
    std::shared_ptr<uikit::UIButton> openFolder_;
    std::shared_ptr<uikit::UIButton> close_;
    std::shared_ptr<uikit::UILabel> savedPlace_;
};

}  // namespace kits
