#include "platform/render/testing/Screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <QImage>

#include "platform/render/WindowRenderer.h"

namespace render::testing {
namespace {

bool recording() {
    const char* value = std::getenv("VEDRA_RECORD_SCREENSHOTS");
    return value && std::strcmp(value, "1") == 0;
}

std::filesystem::path failureFolder() { return std::filesystem::path(VEDRA_SCREENSHOT_FAILURES); }

void writeFile(const std::filesystem::path& path, const QByteArray& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
}

}  // namespace

std::filesystem::path referenceBeside(const char* sourceFile, const std::string& name) {
    // Ninja compiles from the build folder and names sources relative to it; tests run in their own folders.
    std::filesystem::path source(sourceFile);
    if (source.is_relative()) source = std::filesystem::path(VEDRA_BUILD_ROOT) / source;
    return source.lexically_normal().parent_path() / "screenshots" / (name + ".png");
}

::testing::AssertionResult matchesReference(const uikit::UIView& window, const std::filesystem::path& reference,
                                            double scale, ScreenshotTolerance tolerance) {
    const QByteArray png = snapshot(window, scale);
    if (recording()) {
        writeFile(reference, png);
        return ::testing::AssertionSuccess() << "recorded " << reference;
    }
    const QImage actual = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(QString::fromStdString(reference.string())).convertToFormat(QImage::Format_RGB32);
    const std::string stem = reference.parent_path().parent_path().filename().string() + "-" + reference.stem().string();
    const auto actualPath = failureFolder() / (stem + ".actual.png");
    const auto differencePath = failureFolder() / (stem + ".difference.png");
    if (expected.isNull()) {
        writeFile(actualPath, png);
        return ::testing::AssertionFailure() << "no reference " << reference << "; the snapshot is " << actualPath
                                             << " (VEDRA_RECORD_SCREENSHOTS=1 records it)";
    }
    if (expected.size() != actual.size()) {
        writeFile(actualPath, png);
        return ::testing::AssertionFailure()
               << "the snapshot is " << actual.width() << "×" << actual.height() << " pixels, the reference "
               << reference << " " << expected.width() << "×" << expected.height() << "; the snapshot is " << actualPath;
    }
    QImage difference(actual.size(), QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(difference.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int off = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                      std::abs(qBlue(a[x]) - qBlue(e[x]))});
            const int faded = 192 + qGray(a[x]) / 4;
            d[x] = off > tolerance.perChannel ? qRgb(255, 0, 0) : qRgb(faded, faded, faded);
            if (off > tolerance.perChannel) ++differing;
        }
    }
    const double share = double(differing) / (double(actual.width()) * actual.height());
    if (share <= tolerance.share) return ::testing::AssertionSuccess();
    writeFile(actualPath, png);
    difference.save(QString::fromStdString(differencePath.string()), "PNG");
    std::ostringstream percent;
    percent.precision(3);
    percent << share * 100;
    return ::testing::AssertionFailure() << differing << " pixels (" << percent.str() << "%) differ from " << reference
                                         << "; actual " << actualPath << ", difference " << differencePath
                                         << " (VEDRA_RECORD_SCREENSHOTS=1 re-records the references)";
}

}  // namespace render::testing
