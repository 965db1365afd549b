#include "platform/kits/images/ImageDecoding.h"

#include <QImageReader>
#include <QBuffer>
#include <QByteArray>

#include <memory>

namespace kits {

std::optional<uikit::UIImage> imageFromData(std::string bytes, uikit::CGFloat scale) {
    if (bytes.empty() || scale <= 0) return std::nullopt;
    QByteArray view = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Reading the header is not enough: a truncated download has a good header and no picture.
    const QImage decoded = reader.read();
    if (decoded.isNull()) return std::nullopt;
    const uikit::CGSize size{decoded.width() / scale, decoded.height() / scale};
    return uikit::UIImage(size, scale, std::make_shared<const std::string>(std::move(bytes)));
}

}  // namespace kits
