/*
 * Reads a mask format one character at a time and appends a state to the chain for each character
 * that stands for something. Two flags tell value blocks, fixed blocks and free text apart;
 * brackets change the flags and add no state. Inside a value block the built-in slot characters
 * are tried first, then the custom notations, and an unknown character makes the whole compilation
 * fail. For example, "{+7} [00]" gives two fixed states, a free one for the space, two numeric
 * slots and the end state.
 */
#include "App/Mask/Compiler.h"

#include "App/Mask/Characters.h"

CompileResult<StateChain> Compiler::compile(std::string_view formatString) const {
    StateChain chain;
    bool valuable = false;
    bool fixed = false;
    std::optional<std::string_view> lastCharacter;
    const auto boundaries = characterBoundaries(formatString);
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        const std::string_view c = formatString.substr(boundaries[i - 1], boundaries[i] - boundaries[i - 1]);
        const bool escaped = lastCharacter == "\\";
        // Stores the current character for the next round while keeping the one before it, which
        // an ellipsis needs to choose its type.
        const std::optional<std::string_view> previous = std::exchange(lastCharacter, c);
        if (!escaped) {
            if (c == "[") {
                valuable = true;
                fixed = false;
                continue;
            }
            if (c == "{") {
                valuable = false;
                fixed = true;
                continue;
            }
            if (c == "]" || c == "}") {
                valuable = false;
                fixed = false;
                continue;
            }
            // The backslash adds no state itself, but it stays in lastCharacter, which is how the
            // next round knows it is escaped.
            if (c == "\\") continue;
        }
        if (valuable) {
            auto state = compileValueState(c, previous);
            if (!state) return state.error();
            // A chain that ends in an ellipsis is returned without the EOLState appended below.
            const bool ellipsis = c == "…";
            chain.append(std::move(state).value());
            // Nothing after an ellipsis is read.
            if (ellipsis) return chain;
        } else if (fixed) {
            chain.append(std::make_unique<FixedState>(std::string(c)));
        } else {
            chain.append(std::make_unique<FreeState>(std::string(c)));
        }
    }
    chain.append(std::make_unique<EOLState>());
    return chain;
}

CompileResult<std::unique_ptr<State>> Compiler::compileValueState(std::string_view character,
                                                                  std::optional<std::string_view> lastCharacter) const {
    if (character == "0") return std::unique_ptr<State>(std::make_unique<ValueState>(SlotType::numeric()));
    if (character == "A") return std::unique_ptr<State>(std::make_unique<ValueState>(SlotType::literal()));
    if (character == "_") return std::unique_ptr<State>(std::make_unique<ValueState>(SlotType::alphaNumeric()));
    if (character == "…") {
        // The ellipsis has no type of its own: in "[0…]" it repeats digits, after the "0".
        auto inherited = ellipsisInheritedType(lastCharacter);
        if (!inherited) return inherited.error();
        return std::unique_ptr<State>(ValueState::ellipsis(std::move(inherited).value()));
    }
    if (character == "9") return std::unique_ptr<State>(std::make_unique<OptionalValueState>(SlotType::numeric()));
    if (character == "a") return std::unique_ptr<State>(std::make_unique<OptionalValueState>(SlotType::literal()));
    if (character == "-") {
        return std::unique_ptr<State>(std::make_unique<OptionalValueState>(SlotType::alphaNumeric()));
    }
    // Reached only by characters with no built-in meaning, so a custom notation for "0" or "A" has
    // no effect here.
    return compileCustomNotationState(character);
}

CompileResult<SlotType> Compiler::ellipsisInheritedType(std::optional<std::string_view> lastCharacter) const {
    if (!lastCharacter || lastCharacter->empty()) return CompilerError::wrongFormat;
    const std::string_view c = *lastCharacter;
    if (c == "0" || c == "9") return SlotType::numeric();
    if (c == "A" || c == "a") return SlotType::literal();
    // "[" counts as a predecessor because an ellipsis may open the block: "[…]" repeats
    // alphanumeric characters.
    if (c == "_" || c == "-" || c == "…" || c == "[") return SlotType::alphaNumeric();
    if (const Notation* notation = notationFor(c)) return SlotType::custom(notation->character, notation->characterSet);
    return CompilerError::wrongFormat;
}

CompileResult<std::unique_ptr<State>> Compiler::compileCustomNotationState(std::string_view character) const {
    const Notation* notation = notationFor(character);
    if (!notation) return CompilerError::wrongFormat;
    // The type receives its own string, since the view points into the format being compiled.
    auto type = SlotType::custom(std::string(character), notation->characterSet);
    if (notation->isOptional) return std::unique_ptr<State>(std::make_unique<OptionalValueState>(std::move(type)));
    return std::unique_ptr<State>(std::make_unique<ValueState>(std::move(type)));
}

// When several notations use the same character, the first one wins. The pointer refers into
// customNotations_ and must not outlive the compiler.
const Notation* Compiler::notationFor(std::string_view character) const {
    for (const Notation& notation : customNotations_) {
        if (notation.character == character) return &notation;
    }
    return nullptr;
}
