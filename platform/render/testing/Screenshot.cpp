/*
 * Renders a window and compares it pixel by pixel with a stored PNG, or overwrites that PNG when
 * recording is switched on. A comparison is settled in order: a reference that cannot be loaded,
 * then a size mismatch, then the share of pixels beyond the tolerance. Both images are brought to
 * RGB32 first, so that rows can be compared as bytes and read as QRgb. The failure folder is
 * created only once there is an image to keep.
 */
#include "platform/render/testing/Screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <QImage>

#include "platform/render/ImageBytes.h"
#include "platform/render/WindowRenderer.h"

namespace render::testing {
namespace {

// Exactly "1" switches recording on; an unset variable, an empty one or "true" leaves the
// comparison in force.
bool recording() {
    const char* value = std::getenv("VEDRA_RECORD_SCREENSHOTS");
    return value && std::strcmp(value, "1") == 0;
}

std::filesystem::path failureFolder() { return std::filesystem::path(VEDRA_SCREENSHOT_FAILURES); }

void writeFile(const std::filesystem::path& path, const QByteArray& bytes) {
    // An ofstream creates a file but not its folders, so without this the first reference of a new
    // folder would be lost.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
}

}  // namespace

std::filesystem::path referenceBeside(const char* sourceFile, const std::string& name) {
    // Ninja compiles from the build folder and names sources relative to it; tests run in their own folders.
    std::filesystem::path source(sourceFile);
    if (source.is_relative()) source = std::filesystem::path(VEDRA_BUILD_ROOT) / source;
    // Normalising folds ".." by text alone: build root /w/build and source ../ui/ATests.cpp give
    // /w/ui/screenshots/home.png for the name "home".
    return source.lexically_normal().parent_path() / "screenshots" / (name + ".png");
}

::testing::AssertionResult matchesReference(uikit::UIView& window, const std::filesystem::path& reference,
                                            double scale, ScreenshotTolerance tolerance) {
    if (recording()) {
        writeFile(reference, snapshot(window, scale));
        return ::testing::AssertionSuccess() << "recorded " << reference;
    }
    // Encoded only when it is kept: most comparisons pass, and encoding costs more than comparing.
    const QImage actual = renderWindow(window, scale).convertToFormat(QImage::Format_RGB32);
    const auto keepActual = [&](const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        actual.save(QString::fromStdString(path.string()), "PNG");
    };
    const QImage expected = QImage(QString::fromStdString(reference.string())).convertToFormat(QImage::Format_RGB32);
    // Takes in the folder above "screenshots", so that equal names from different folders stay
    // apart: ui/screenshots/home.png becomes "ui-home".
    const std::string stem = reference.parent_path().parent_path().filename().string() + "-" + reference.stem().string();
    const auto actualPath = failureFolder() / (stem + ".actual.png");
    const auto differencePath = failureFolder() / (stem + ".difference.png");
    // QImage is null for a missing file and for one it cannot decode, and converting a null image
    // keeps it null.
    if (expected.isNull()) {
        keepActual(actualPath);
        return ::testing::AssertionFailure() << "no reference " << reference << "; the snapshot is " << actualPath
                                             << " (VEDRA_RECORD_SCREENSHOTS=1 records it)";
    }
    // From here on both images have one size, so offAt can read them at the same coordinates.
    if (expected.size() != actual.size()) {
        keepActual(actualPath);
        return ::testing::AssertionFailure()
               << "the snapshot is " << actual.width() << "×" << actual.height() << " pixels, the reference "
               << reference << " " << expected.width() << "×" << expected.height() << "; the snapshot is " << actualPath;
    }
    const auto offAt = [&](int x, int y) {
        const QRgb a = reinterpret_cast<const QRgb*>(actual.constScanLine(y))[x];
        const QRgb e = reinterpret_cast<const QRgb*>(expected.constScanLine(y))[x];
        // The largest channel difference counts, not the sum: channels off by 20, 30 and 10 give
        // 30, within a tolerance of 32.
        return std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))});
    };
    long differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        // Equal bytes cannot hold a differing pixel, so only rows that changed pay for the
        // per-pixel loop.
        if (sameRowBytes(actual, expected, y)) continue;
        for (int x = 0; x < actual.width(); ++x)
            if (offAt(x, y) > tolerance.perChannel) ++differing;
    }
    // At 390×844 there are 329160 pixels, so a tolerated share of 0.002 lets 658 differing pixels
    // pass and fails 659.
    const double share = double(differing) / (double(actual.width()) * actual.height());
    if (share <= tolerance.share) return ::testing::AssertionSuccess();
    QImage difference(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(difference.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            // Squeezes grey 0…255 into 192…255, pale enough for the red marks to stand out.
            const int faded = 192 + qGray(a[x]) / 4;
            d[x] = offAt(x, y) > tolerance.perChannel ? qRgb(255, 0, 0) : qRgb(faded, faded, faded);
        }
    }
    // Goes before the difference image is saved: it creates the folder both files need, which
    // QImage::save does not.
    keepActual(actualPath);
    difference.save(QString::fromStdString(differencePath.string()), "PNG");
    std::ostringstream percent;
    percent.precision(3);
    percent << share * 100;
    return ::testing::AssertionFailure() << differing << " pixels (" << percent.str() << "%) differ from " << reference
                                         << "; actual " << actualPath << ", difference " << differencePath
                                         << " (VEDRA_RECORD_SCREENSHOTS=1 re-records the references)";
}

}  // namespace render::testing
