/*
 * Reads the arguments in one pass, a repeated flag's last value winning, and stops at the first
 * missing value.
 */
#include "App/Program/ProgramOptions.h"

#include <string_view>

std::variant<ProgramOptions, std::string> ProgramOptions::parse(std::span<char* const> arguments) {
    ProgramOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view flag = arguments[i];
        if (flag == "--showcase") {
            options.showcase = true;
            continue;
        }
        if (flag != "--server" && flag != "--certificate") continue;
        // Checked before ++i steps to the value: a closing "--server" has none.
        if (i + 1 >= arguments.size()) return std::string(flag) + " needs a value";
        (flag == "--server" ? options.serverHost : options.certificate) = arguments[++i];
    }
    return options;
}
