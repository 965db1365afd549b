/*
 * Builds the plain text piece by piece, noting where each linked part lands, and sets the links
 * once the string is complete.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Registration/AgreementText.h"

#include "App/Common/Extensions/TextPlaceholders.h"

using uikit::NSRange;

uikit::NSAttributedString agreementText(const std::string& format, const std::vector<AgreementLink>& links,
                                        const uikit::NSAttributes& base) {
    std::string text;
    std::vector<std::pair<NSRange, std::string>> linked;
    for (const auto& piece : textPieces(format)) {
        if (!piece.argument) {
            text += piece.text;
            continue;
        }
        // A placeholder with no matching entry vanishes: with two links, index 2 adds nothing.
        if (*piece.argument >= links.size()) continue;
        const auto& link = links[*piece.argument];
        // Ranges count UTF-16 units, not bytes, so text.size() would misplace links after
        // non-ASCII text.
        const std::size_t start = uikit::utf16Length(text);
        text += link.text;
        if (!link.link.empty()) linked.push_back({NSRange{start, uikit::utf16Length(link.text)}, link.link});
    }
    uikit::NSMutableAttributedString result{uikit::NSAttributedString(text, base)};
    for (const auto& [range, link] : linked) result.addAttributes({.link = link}, range);
    return result;
}
