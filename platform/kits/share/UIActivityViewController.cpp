/*
 * Shows a sheet that names the shared items and offers to open the folder holding the first file
 * among them. The folder's address is worked out from the items each time it is needed, both to
 * enable the button and to act on a tap. If the folder opens, the sheet closes; if it cannot be
 * opened, the sheet stays and shows the file's path instead. The button actions and the open
 * callback hold the controller weakly, so it must be owned by a shared_ptr before its view is
 * loaded.
 */
#include "platform/kits/share/UIActivityViewController.h"

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/layout/UIStackView.h"

namespace kits {
namespace {

// "%D0%90.pdf" back to "А.pdf", for the name shown.
std::string percentDecoded(std::string_view text) {
    // Works on bytes, so a letter of several bytes is rebuilt one escape at a time: "%D0%90"
    // becomes the bytes D0 and 90, which together are one UTF-8 letter.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            // URL::fromString has checked that two hexadecimal digits follow.
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The last path segment, decoded: "/docs/a%20b.pdf" gives "a b.pdf". The split comes before
// decoding, so an escaped slash stays inside the name. A path that is empty or ends in a slash has
// no name, and the whole address is shown.
std::string displayName(const URL& item) {
    const auto slash = item.path.rfind('/');
    const auto name = percentDecoded(slash == std::string::npos ? item.path : item.path.substr(slash + 1));
    return name.empty() ? item.absoluteString() : name;
}

}  // namespace

UIActivityViewController::UIActivityViewController(std::vector<URL> activityItems)
    : activityItems_(std::move(activityItems)) {
    setModalPresentationStyle(ModalPresentationStyle::pageSheet);
}

// Uses the first "file" item whose path has a slash and ignores the rest. The path stays escaped,
// because the result is an address again.
std::optional<std::string> UIActivityViewController::folderAddress() const {
    for (const auto& item : activityItems_) {
        if (item.scheme != "file") continue;
        const auto slash = item.path.rfind('/');
        if (slash == std::string::npos) continue;
        URL folder = item;
        // Keeps the slash at the end: "/docs/a.pdf" becomes "/docs/", and a file directly under
        // the root gives "/" rather than an empty path.
        folder.path = item.path.substr(0, slash + 1);
        folder.query.reset();
        folder.fragment.reset();
        return folder.absoluteString();
    }
    return std::nullopt;
}

void UIActivityViewController::loadView() {
    auto root = uikit::UIView::create();
    root->setBackgroundColor(uikit::UIColor::white());
    auto stack = uikit::UIStackView::create();
    stack->setAxis(uikit::UILayoutAxis::vertical);
    stack->setSpacing(12);
    root->addSubview(stack);
    // There is no bottom constraint, so the stack's height follows from its contents.
    stack->makeConstraints([&root](uikit::ConstraintMaker& make) {
        make.top().left().right().equalTo(root->safeAreaLayoutGuide()).inset(20);
    });
    for (const auto& item : activityItems_) {
        auto label = uikit::UILabel::create();
        label->setText(displayName(item));
        label->setNumberOfLines(0);
        stack->addArrangedSubview(label);
        itemLabels_.push_back(label);
    }
    savedPlace_ = uikit::UILabel::create();
    savedPlace_->setNumberOfLines(0);
    // Hidden until showSavedPlace has a path to put in it.
    savedPlace_->setHidden(true);
    stack->addArrangedSubview(savedPlace_);
    openFolder_ = uikit::UIButton::create();
    openFolder_->setTitle("Открыть папку", uikit::UIControl::State::normal);
    openFolder_->setTitleColor(uikit::UIColor::systemBlue(), uikit::UIControl::State::normal);
    // Without a file among the items, for example with web addresses only, there is no folder to
    // open.
    openFolder_->setEnabled(folderAddress().has_value());
    close_ = uikit::UIButton::create();
    close_->setTitle("Закрыть", uikit::UIControl::State::normal);
    close_->setTitleColor(uikit::UIColor::systemBlue(), uikit::UIControl::State::normal);
    stack->addArrangedSubview(openFolder_);
    stack->addArrangedSubview(close_);

    // The controller holds the buttons and the buttons hold their actions; a strong pointer in an
    // action would close that circle and keep all of them alive.
    std::weak_ptr<UIActivityViewController> weakSelf =
        std::static_pointer_cast<UIActivityViewController>(shared_from_this());
    openFolder_->addAction(uikit::UIControl::Event::touchUpInside, [weakSelf] {
        if (const auto self = weakSelf.lock()) self->openFolder();
    });
    close_->addAction(uikit::UIControl::Event::touchUpInside, [weakSelf] {
        if (const auto self = weakSelf.lock()) self->dismiss(true);
    });
    setView(root);
}

void UIActivityViewController::openFolder() {
    const auto folder = folderAddress();
    auto& application = uikit::UIApplication::shared();
    // Closing without a word would leave the person not knowing where the file went.
    if (!folder || !application.canOpenURL(*folder)) {
        showSavedPlace();
        return;
    }
    // The answer may come after the sheet has gone, so the callback checks that the controller
    // still exists.
    application.open(*folder, [weakSelf = std::weak_ptr<UIActivityViewController>(
                                   std::static_pointer_cast<UIActivityViewController>(shared_from_this()))](bool opened) {
        const auto self = weakSelf.lock();
        if (!self) return;
        if (opened)
            self->dismiss(true);
        else
            self->showSavedPlace();
    });
}

// Fallback for both ways openFolder can fail: refused beforehand or failed on opening. It names
// the first "file" item, with its path decoded for reading; without such an item the label stays
// hidden.
void UIActivityViewController::showSavedPlace() {
    for (const auto& item : activityItems_) {
        if (item.scheme != "file") continue;
        savedPlace_->setText("Папку открыть не удалось. Файл сохранён здесь:\n" + percentDecoded(item.path));
        savedPlace_->setHidden(false);
        return;
    }
}

}  // namespace kits
