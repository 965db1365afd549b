#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "App/Mask/CompileResult.h"
#include "App/Mask/Notation.h"
#include "App/Mask/State.h"

// Turns a sanitised mask format into its chain of states.
class Compiler {
public:
    using CompilerError = ::CompilerError;

    explicit Compiler(std::vector<Notation> customNotations) : customNotations_(std::move(customNotations)) {}

    // Reads the format outside any block. Either closing bracket ends either block; a backslash takes the
    // bracket or backslash meaning from the character after it.
    CompileResult<StateChain> compile(std::string_view formatString) const;

    // The kind that an ellipsis repeats, from the format character before it (nothing at the start).
    CompileResult<SlotType> ellipsisInheritedType(std::optional<std::string_view> lastCharacter) const;

private:
    // The slot for `character` inside a value block; the built-in characters win over custom notations.
    CompileResult<std::unique_ptr<State>> compileValueState(std::string_view character,
                                                            std::optional<std::string_view> lastCharacter) const;
    CompileResult<std::unique_ptr<State>> compileCustomNotationState(std::string_view character) const;
    const Notation* notationFor(std::string_view character) const;

    std::vector<Notation> customNotations_;
};
