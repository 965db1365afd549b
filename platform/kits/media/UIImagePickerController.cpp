/*
 * Turns the files of one folder into a scrolling column of buttons and reports taps to a weakly
 * held delegate. The folder is a process-wide setting read once, when loadView runs, so a later
 * change of folder or files does not reach a picker already loaded. A tap goes through choose,
 * which reads the file again and builds the info map the delegate receives.
 */
#include "platform/kits/media/UIImagePickerController.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/kits/URL.h"
#include "platform/kits/images/ImageDecoding.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/layout/UIStackView.h"

namespace kits {
namespace {

// Set up from HOME on the first call, then returned by reference so that the setter can replace
// it. Without HOME the path is empty, which opens no folder and so gives an empty list.
std::filesystem::path& libraryFolder() {
    static std::filesystem::path folder = [] {
        const char* home = std::getenv("HOME");
        return home ? std::filesystem::path(home) / "Pictures" : std::filesystem::path();
    }();
    return folder;
}

// None means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

// The longest side a picture may have in the list.
constexpr uikit::CGFloat thumbnailSize = 96;

}  // namespace

void UIImagePickerController::setPhotoLibraryFolder(std::filesystem::path folder) { libraryFolder() = std::move(folder); }

bool UIImagePickerController::isSourceTypeAvailable(SourceType type) { return type != SourceType::camera; }

void UIImagePickerController::loadView() {
    auto root = uikit::UIView::create();
    root->setBackgroundColor(uikit::UIColor::white());
    cancel_ = uikit::UIButton::create();
    cancel_->setTitle("Отменить", uikit::UIControl::State::normal);
    cancel_->setTitleColor(uikit::UIColor::systemBlue(), uikit::UIControl::State::normal);
    root->addSubview(cancel_);
    cancel_->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().equalToSuperview().inset(16);
        make.left().equalToSuperview().inset(16);
    });
    auto scroll = uikit::UIScrollView::create();
    root->addSubview(scroll);
    scroll->makeConstraints([&](uikit::ConstraintMaker& make) {
        make.top().equalTo(cancel_->anchor(uikit::NSLayoutAttribute::bottom)).offset(12);
        make.left().right().bottom().equalToSuperview();
    });
    auto list = uikit::UIStackView::create();
    list->setAxis(uikit::UILayoutAxis::vertical);
    list->setSpacing(8);
    scroll->addSubview(list);
    list->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().equalToSuperview().inset(16); });

    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Given an error_code, the iterator reports a folder it can't open through it and equals the
    // end, so the list stays empty instead of loadView throwing.
    for (const auto& entry : std::filesystem::directory_iterator(libraryFolder(), error)) {
        if (entry.is_regular_file(error)) files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the items and their indexes
    // predictable.
    std::ranges::sort(files);
    // Weak, because the controller owns the buttons and their actions would otherwise own the
    // controller, a cycle that never frees either.
    std::weak_ptr<UIImagePickerController> weakSelf = std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    for (const auto& file : files) {
        auto item = uikit::UIButton::create();
        item->setTitle(file.filename().string(), uikit::UIControl::State::normal);
        item->setTitleColor(uikit::UIColor::black(), uikit::UIControl::State::normal);
        if (const auto bytes = readFile(file); bytes) {
            if (const auto picture = imageFromData(*bytes)) {
                const auto side = std::max(picture->size().width, picture->size().height);
                // A 640 by 480 picture has side 640 and scale 640 / 96, about 6.67, so it shows as
                // 96 by 72. One no larger than 96 keeps scale 1 and is not enlarged. The encoded
                // bytes are passed on as they are, without resampling.
                const auto scale = side > thumbnailSize ? side / thumbnailSize : 1;
                const uikit::CGSize thumbnail{picture->size().width / scale, picture->size().height / scale};
                item->setImage(uikit::UIImage(thumbnail, scale, picture->encodedData()), uikit::UIControl::State::normal);
            }
        }
        // The path is copied into the action, which outlives the loop's list of files.
        item->addAction(uikit::UIControl::Event::touchUpInside, [weakSelf, file] {
            if (const auto self = weakSelf.lock()) self->choose(file);
        });
        list->addArrangedSubview(item);
        items_.push_back(item);
    }
    cancel_->addAction(uikit::UIControl::Event::touchUpInside, [weakSelf] {
        const auto self = weakSelf.lock();
        if (!self) return;
        if (const auto delegate = self->delegate_.lock()) delegate->imagePickerControllerDidCancel(*self);
    });
    setView(root);
}

// With the delegate gone there is nobody to tell, so the file is not even read.
void UIImagePickerController::choose(const std::filesystem::path& file) {
    const auto delegate = delegate_.lock();
    if (!delegate) return;
    std::map<UIImagePickerControllerInfoKey, std::any> info;
    const auto bytes = readFile(file);
    // Decoding decides the media type, not the file's extension: what does not decode as a picture
    // goes out as a movie, without an original image.
    const auto picture = bytes ? imageFromData(*bytes) : std::nullopt;
    info[UIImagePickerControllerInfoKey::mediaType] = std::string(picture ? "public.image" : "public.movie");
    if (picture) info[UIImagePickerControllerInfoKey::originalImage] = *picture;
    // The address key is left out when the text does not parse as a URL, so a delegate can't count
    // on its presence.
    if (const auto address = URL::fromString("file://" + file.string())) {
        info[UIImagePickerControllerInfoKey::mediaURL] = *address;
    }
    delegate->imagePickerController(*this, info);
}

}  // namespace kits
