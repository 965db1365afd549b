#include "platform/uikit/views/UIImage.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/uikit/views/UIScreen.h"

namespace uikit {
namespace {

std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

// Width and height in pixels from a PNG's IHDR chunk, which always follows the 8-byte signature.
std::optional<CGSize> pngPixelSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), header.begin())) return std::nullopt;
    auto bigEndian = [&](std::size_t at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
    };
    return CGSize{CGFloat(bigEndian(16)), CGFloat(bigEndian(20))};
}

}  // namespace

UIImage::UIImage(CGSize size, CGFloat scale) : size_(size), scale_(scale) {}

UIImage::UIImage(CGSize size, CGFloat scale, std::shared_ptr<const std::string> encodedData)
    : size_(size), scale_(scale), encodedData_(std::move(encodedData)) {}

void UIImage::setAssetFolder(std::filesystem::path path) { folder() = std::move(path); }

const std::filesystem::path& UIImage::assetFolder() { return folder(); }

std::optional<UIImage> UIImage::named(const std::string& name) {
    // Asset names are constants of the app; anything that could leave the folder is not an asset name.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..")
        return std::nullopt;
    const int screenScale = int(UIScreen::main().scale());
    const std::array<int, 4> order{screenScale, 3, 2, 1};
    for (int scale : order) {
        const std::string file = scale == 1 ? name + ".png" : name + "@" + std::to_string(scale) + "x.png";
        const auto path = folder() / file;
        if (scale < 1 || !std::filesystem::is_regular_file(path)) continue;
        const auto pixels = pngPixelSize(path);
        if (!pixels) continue;
        UIImage image;
        image.name_ = name;
        image.path_ = path;
        image.scale_ = scale;
        image.size_ = {pixels->width / scale, pixels->height / scale};
        return image;
    }
    return std::nullopt;
}

UIImage UIImage::withRenderingMode(RenderingMode mode) const {
    UIImage copy = *this;
    copy.renderingMode_ = mode;
    return copy;
}

}  // namespace uikit
