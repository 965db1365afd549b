#include "platform/uikit/views/UIImage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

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

// A number attribute of an SVG root element, its unit ignored; none when it is missing, not a number or not above
// zero.
std::optional<CGFloat> svgLength(std::string_view element, std::string_view attribute) {
    // Appended rather than joined with +, which GCC 12 warns about wrongly (-Wrestrict).
    std::string key = " ";
    key += attribute;
    key += '=';
    std::size_t at = 0;
    while ((at = element.find(key, at)) != std::string_view::npos) {
        at += key.size();
        if (at >= element.size() || (element[at] != '"' && element[at] != '\'')) continue;
        double value = 0;
        const auto [end, error] = std::from_chars(element.data() + at + 1, element.data() + element.size(), value);
        if (error != std::errc() || value <= 0) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// The size in points of an SVG drawing: its root's width and height, else the size of its view box.
std::optional<CGSize> svgPointSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string head(4096, '\0');
    file.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(file.gcount()));
    const auto open = head.find("<svg");
    const auto close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    std::string element = head.substr(open, close - open);
    for (char& c : element)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    const auto width = svgLength(element, "width"), height = svgLength(element, "height");
    if (width && height) return CGSize{*width, *height};
    // viewBox="min-x min-y width height"
    const auto box = element.find(" viewBox=");
    if (box == std::string::npos || box + 10 >= element.size()) return std::nullopt;
    std::array<double, 4> numbers{};
    const char* cursor = element.data() + box + 10;
    const char* end = element.data() + element.size();
    for (double& number : numbers) {
        while (cursor < end && (*cursor == ' ' || *cursor == ',')) ++cursor;
        const auto [next, error] = std::from_chars(cursor, end, number);
        if (error != std::errc()) return std::nullopt;
        cursor = next;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return CGSize{numbers[2], numbers[3]};
}

}  // namespace

UIImage::UIImage(CGSize size, CGFloat scale) : size_(size), scale_(scale) {}

UIImage::UIImage(CGSize size, CGFloat scale, std::shared_ptr<const std::string> encodedData)
    : size_(size), scale_(scale), encodedData_(std::move(encodedData)) {}

void UIImage::setAssetFolder(std::filesystem::path path) { folder() = std::move(path); }

const std::filesystem::path& UIImage::assetFolder() { return folder(); }

// A vector drawing "<name>.svg" comes first: sized in points by its root's width and height (or its view box), with
// no pixels of its own (scale 1), it is drawn sharp at whatever size and screen scale it is shown at.
std::optional<UIImage> UIImage::named(const std::string& name) {
    // Asset names are constants of the app; anything that could leave the folder is not an asset name.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..")
        return std::nullopt;
    if (const auto vector = folder() / (name + ".svg"); std::filesystem::is_regular_file(vector)) {
        if (const auto size = svgPointSize(vector)) {
            UIImage image;
            image.name_ = name;
            image.path_ = vector;
            image.size_ = *size;
            return image;
        }
    }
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
