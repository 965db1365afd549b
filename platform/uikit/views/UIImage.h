#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/views/Geometry.h"

namespace uikit {

// An image: its asset name (empty for images made in code), the file it comes from, its size in points and its
// scale. Decoding and drawing belong to the graphics backend; the toolkit only needs the facts.
class UIImage {
public:
    enum class RenderingMode { automatic, alwaysOriginal, alwaysTemplate };

    UIImage(CGSize size, CGFloat scale = 1);
    // An image made from encoded bytes (PNG, JPEG) that the graphics backend has read: it keeps the bytes for
    // drawing. Downloaded pictures and camera frames are such images.
    UIImage(CGSize size, CGFloat scale, std::shared_ptr<const std::string> encodedData);

    // The asset of that name in the asset folder: "<name>.png" or "<name>@2x.png" / "<name>@3x.png" (the
    // variant of the main screen's scale first). None when the folder holds no such asset.
    static std::optional<UIImage> named(const std::string& name);
    static void setAssetFolder(std::filesystem::path folder);
    static const std::filesystem::path& assetFolder();

    const std::string& name() const { return name_; }
    const std::filesystem::path& path() const { return path_; }
    CGSize size() const { return size_; }
    CGFloat scale() const { return scale_; }
    // The encoded bytes of an image made from data; none for assets and images made in code.
    const std::shared_ptr<const std::string>& encodedData() const { return encodedData_; }
    RenderingMode renderingMode() const { return renderingMode_; }
    UIImage withRenderingMode(RenderingMode mode) const;
    // Template images are drawn in the tint colour of the view that shows them, using only their shape.
    bool isTemplate() const { return renderingMode_ == RenderingMode::alwaysTemplate; }

    bool operator==(const UIImage&) const = default;

private:
    UIImage() = default;

    std::string name_;
    std::filesystem::path path_;
    CGSize size_;
    CGFloat scale_ = 1;
    RenderingMode renderingMode_ = RenderingMode::automatic;
    std::shared_ptr<const std::string> encodedData_;
};

}  // namespace uikit
