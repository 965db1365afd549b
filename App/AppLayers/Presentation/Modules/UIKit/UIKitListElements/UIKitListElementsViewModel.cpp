/*
 * Supplies the list demo's sample rows and logs the radio choices. The factory subscribes to the
 * selectedIndex command and then fills both relays, so its caller receives a view model whose rows
 * are already in place.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewModel.h"

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "platform/core/Log.h"

namespace {

// The text form of a new random (version 4) UUID, upper-case as the platform writes it.
std::string newUuidString() {
    // One device per thread, kept between calls, so concurrent callers do not share it.
    static thread_local std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Each draw supplies four bytes, lowest first, so four draws fill all sixteen.
        const auto bits = device();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(bits >> (8 * j));
    }
    // Sets the high half of the byte to the version: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to the variant 10, so this byte prints with 8, 9, A or B first: 0xFF
    // becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        // Two digits and the terminating null.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += hex;
    }
    return text;
}

}  // namespace

std::shared_ptr<UIKitListElementsViewModel> UIKitListElementsViewModel::create() {
    std::shared_ptr<UIKitListElementsViewModel> viewModel(new UIKitListElementsViewModel());
    viewModel->bind();
    viewModel->bindings_.radioGroupFakeData.accept(sampleRadioItems());
    viewModel->bindings_.checkBoxFakeData.accept(sampleCheckBoxItems());
    return viewModel;
}

void UIKitListElementsViewModel::bind() {
    commands_.selectedIndex.asObservable()
        .subscribe([](int index) { platform::log(std::to_string(index)); })
        .disposed(bag_);
}

std::vector<RadioGroupView::Item> UIKitListElementsViewModel::sampleRadioItems() {
    return {{.title = "Я в России", .enabled = true},
            {.title = "В другой стране", .enabled = false},
            {.title = "А может все-таки в России", .enabled = true},
            {.title = "Я иностранный агент", .enabled = true}};
}

std::vector<ListCheckBoxView::Item> UIKitListElementsViewModel::sampleCheckBoxItems() {
    return {{.id = newUuidString(), .title = "Кирпич", .isDisable = true, .isSelected = false},
            {.id = newUuidString(), .title = "Стул", .isDisable = true, .isSelected = true},
            {.id = newUuidString(), .title = "Пистолет", .isDisable = false, .isSelected = true},
            {.id = newUuidString(), .title = "Шкатун", .isDisable = false, .isSelected = false}};
}
