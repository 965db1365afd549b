#include "server/store/Artwork.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include "platform/core/Fatal.h"
#include "server/store/Secrets.h"

namespace loopback {

std::string pngPicture(std::string_view name, int width, int height) {
    const Bytes digest = sha256(name);
    const QColor background(digest[0] / 2 + 96, digest[1] / 2 + 96, digest[2] / 2 + 96);
    const QColor block(digest[3] / 2 + 32, digest[4] / 2 + 32, digest[5] / 2 + 32);
    const QColor disc(digest[6], digest[7], digest[8]);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(block.darker(150), 3));
        painter.setBrush(block);
        const int x = width / 8 + digest[9] % (width / 4 + 1);
        const int y = height / 8 + digest[10] % (height / 4 + 1);
        painter.drawRect(x, y, width / 2, height / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        const int radius = std::min(width, height) / 6;
        painter.drawEllipse(QPoint(width - x, height - y), radius, radius);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) platform::fatal("Could not encode a PNG picture");
    return bytes.toStdString();
}

std::string pdfDocument(std::string_view title, const std::vector<std::string>& lines, std::size_t minimumSize) {
    const auto escaped = [](std::string_view text) {
        std::string out;
        for (const char c : text) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
        }
        return out;
    };
    std::string content = "BT /F1 16 Tf 50 800 Td (" + escaped(title) + ") Tj /F1 10 Tf";
    for (const auto& line : lines) content += " 0 -16 Td (" + escaped(line) + ") Tj";
    // Filler keeps large documents readable while making them big enough to download in several chunks.
    for (std::size_t n = 1; content.size() < minimumSize; ++n) {
        content += " 0 -12 Td (" + std::to_string(n) + ". " + escaped(title) + ") Tj";
    }
    content += " ET";

    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace loopback
