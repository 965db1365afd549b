/*
 * Checks how a list of command-line words turns into either a ProgramOptions or an error text.
 * Both tests pass a full list, program name first, through the local parse helper and look at
 * which alternative of the variant comes back. One walks a table of accepted lists and compares
 * the resulting fields; the other covers lists that end too early.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "App/Program/ProgramOptions.h"

namespace {

// The parser is given mutable char pointers, so the words are taken as an owned copy. The pointers
// refer into that copy and last only until this function returns.
std::variant<ProgramOptions, std::string> parse(std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (auto& word : words) arguments.push_back(word.data());
    return ProgramOptions::parse(arguments);
}

TEST(ProgramOptionsTest, TheProgramReadsItsOwnArgumentsAndLeavesQtsAlone) {
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        std::string serverHost;
        std::string certificate;
        bool showcase;
    };
    const std::vector<Case> cases{
        {"nothing", {"Vedra_Tamrin"}, defaultServerHost, "", false},
        {"server and certificate", {"Vedra_Tamrin", "--server", "127.0.0.1:9000", "--certificate", "/tmp/c.pem"},
         "127.0.0.1:9000", "/tmp/c.pem", false},
        {"showcase alone", {"Vedra_Tamrin", "--showcase"}, defaultServerHost, "", true},
        {"showcase between the others",
         {"Vedra_Tamrin", "--server", "h:1", "--showcase", "--certificate", "c.pem"}, "h:1", "c.pem", true},
        {"showcase after Qt's", {"Vedra_Tamrin", "-platform", "xcb", "--showcase"}, defaultServerHost, "", true},
        // A value that reads like a flag is still the value.
        {"server named --showcase", {"Vedra_Tamrin", "--server", "--showcase"}, "--showcase", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parse(c.arguments);
        // The streamed text is evaluated only when the assertion fails, so std::get<std::string>
        // is not reached while the options are held.
        ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed)) << std::get<std::string>(parsed);
        const auto& options = std::get<ProgramOptions>(parsed);
        EXPECT_EQ(options.serverHost, c.serverHost);
        EXPECT_EQ(options.certificate, c.certificate);
        EXPECT_EQ(options.showcase, c.showcase);
    }
}

TEST(ProgramOptionsTest, AFlagWithoutItsValueIsNamed) {
    for (const std::string flag : {"--server", "--certificate"}) {
        SCOPED_TRACE(flag);
        // The flag comes last so that no word is left to be its value.
        const auto parsed = parse({"Vedra_Tamrin", "--showcase", flag});
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), flag + " needs a value");
    }
}

}  // namespace
