#include "App/AppLayers/Presentation/Modules/Auth/Registration/AgreementText.h"

#include <cctype>
#include <optional>

using uikit::NSRange;

namespace {

struct Placeholder {
    std::size_t length;
    // Numbered placeholders name their argument, from 0.
    std::optional<std::size_t> argument;
};

// The placeholder that starts at `at`, if one does.
std::optional<Placeholder> placeholderAt(const std::string& format, std::size_t at) {
    if (format[at] != '%' || at + 1 >= format.size()) return std::nullopt;
    const char next = format[at + 1];
    if (next == '@' || next == 's') return Placeholder{2, std::nullopt};
    if (std::isdigit(static_cast<unsigned char>(next)) && at + 3 < format.size() && format[at + 2] == '$' &&
        (format[at + 3] == '@' || format[at + 3] == 's') && next != '0')
        return Placeholder{4, static_cast<std::size_t>(next - '1')};
    return std::nullopt;
}

}  // namespace

uikit::NSAttributedString agreementText(const std::string& format, const std::vector<AgreementLink>& links,
                                        const uikit::NSAttributes& base) {
    std::string text;
    std::vector<std::pair<NSRange, std::string>> linked;
    std::size_t nextArgument = 0;
    for (std::size_t at = 0; at < format.size();) {
        const auto placeholder = placeholderAt(format, at);
        if (!placeholder) {
            text += format[at++];
            continue;
        }
        const std::size_t argument = placeholder->argument.value_or(nextArgument++);
        at += placeholder->length;
        if (argument >= links.size()) continue;
        const std::size_t start = uikit::utf16Length(text);
        text += links[argument].text;
        if (!links[argument].link.empty())
            linked.push_back({NSRange{start, uikit::utf16Length(links[argument].text)}, links[argument].link});
    }
    uikit::NSMutableAttributedString result{uikit::NSAttributedString(text, base)};
    for (const auto& [range, link] : linked) result.addAttributes({.link = link}, range);
    return result;
}
