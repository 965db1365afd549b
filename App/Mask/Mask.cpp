/*
 * Compiles a format string into a chain of states and runs text through that chain. A format
 * passes the sanitizer and then the compiler; the resulting chain belongs to one Mask, which is
 * kept in the cache or handed straight to the caller. Formatting walks the chain character by
 * character, building text, value, caret and affinity side by side, then completes or strips
 * literals at the end as the caret gravity asks. The placeholder and the length counts walk the
 * same chain without any input.
 */
#include "App/Mask/Mask.h"

#include <algorithm>

#include "App/Mask/Characters.h"
#include "App/Mask/Compiler.h"
#include "App/Mask/FormatSanitizer.h"
#include "App/Mask/MaskCache.h"

namespace {

// Whether the chain from `state` on can end without another typed character: free characters and optional
// slots may be left out, an ellipsis may stay empty.
bool noMandatoryCharactersLeft(const State* state) {
    for (; state; state = state->nextState()) {
        if (dynamic_cast<const EOLState*>(state)) return true;
        // The first value slot settles the answer: an ellipsis can end here, a plain slot still
        // needs its character.
        if (const auto* value = dynamic_cast<const ValueState*>(state)) return value->isEllipsis();
        if (dynamic_cast<const FixedState*>(state)) return false;
    }
    return true;
}

std::string placeholderCharacter(const SlotType& type) {
    switch (type.kind) {
        case SlotType::Kind::numeric:
            return "0";
        case SlotType::Kind::literal:
            return "a";
        case SlotType::Kind::alphaNumeric:
            return "-";
        case SlotType::Kind::custom:
            return type.character;
    }
    return {};
}

// Precondition: `last` is the ending of `text`. Only its length is used, and a longer `last` would
// wrap the unsigned subtraction.
void removeLastCharacter(std::string& text, std::string_view last) {
    text.resize(text.size() - last.size());
}

}  // namespace

std::string Mask::Result::description() const {
    return "FORMATTED TEXT: " + formattedText.description() + "\nEXTRACTED VALUE: " + extractedValue +
           "\nAFFINITY: " + std::to_string(affinity) + "\nCOMPLETE: " + (complete ? "true" : "false");
}

CompileResult<StateChain> Mask::compile(std::string_view format, const std::vector<Notation>& customNotations) {
    auto sanitized = FormatSanitizer::sanitize(format);
    if (!sanitized) return sanitized.error();
    return Compiler(customNotations).compile(sanitized.value());
}

// The constructor is protected, so std::make_shared cannot reach it and the mask is allocated with
// new inside this member.
CompileResult<std::shared_ptr<const Mask>> Mask::create(std::string_view format,
                                                        const std::vector<Notation>& customNotations) {
    auto chain = compile(format, customNotations);
    if (!chain) return chain.error();
    return std::shared_ptr<const Mask>(new Mask(std::move(chain).value()));
}

// `create` runs only on a miss. A format that fails is not stored, so asking for it again compiles
// it again.
CompileResult<std::shared_ptr<const Mask>> Mask::cachedMask(std::string_view format,
                                                            const std::vector<Notation>& customNotations) {
    static MaskCache<Mask> cache;
    return cache.lookUp(format, [&] { return create(format, customNotations); });
}

bool Mask::isValid(std::string_view format, const std::vector<Notation>& customNotations) {
    return compile(format, customNotations).hasValue();
}

// The only place where `format` gets its iterator, so a subclass can change how the text is read
// without repeating the loop.
std::unique_ptr<CaretStringIterator> Mask::makeIterator(const CaretString& text) const {
    return std::make_unique<CaretStringIterator>(text);
}

Mask::Result Mask::format(const CaretString& text) const {
    const std::unique_ptr<CaretStringIterator> iterator = makeIterator(text);
    std::string output;
    std::string value;
    output.reserve(text.string.size() + 16);
    value.reserve(text.string.size() + 16);
    std::int64_t affinity = 0;
    // Signed, because the subtractions below may take it under zero before the final clamp. It
    // comes from the iterator's caret string, which an override may have arranged differently from
    // `text`.
    auto caret = static_cast<std::int64_t>(iterator->caretString().caretPosition);
    const State* state = &initialState();
    // The unbroken run of literals most recently passed before the caret, for autoskip.
    std::vector<Next> stack;

    bool affects = false;
    bool before = false;
    std::optional<std::string_view> character;
    // Both flags concern the character about to be read, so they are asked before next() moves on.
    // After the last read they describe the end of the text.
    auto read = [&] {
        affects = iterator->insertionAffectsCaret();
        before = iterator->beforeCaret();
        character = iterator->next();
    };

    read();
    while (character) {
        if (const std::optional<Next> next = state->accept(*character)) {
            if (before) {
                if (auto literal = state->autocomplete()) {
                    stack.push_back(*literal);
                } else {
                    // A state that cannot complete itself breaks the run, so autoskip will not
                    // reach literals that lie before it.
                    stack.clear();
                }
            }
            if (next->insert) output += *next->insert;
            if (next->value) value += *next->value;
            // Without `pass` the character stays current and is offered to the next state. With
            // two digit slots, a fixed "-" and a digit slot, "123" becomes "12-3": the "3" first
            // inserts the dash, then fills its slot, and affinity is 1+1-1+1 = 2.
            if (next->pass) {
                read();
                ++affinity;
            } else {
                if (affects && next->insert) ++caret;
                --affinity;
            }
            state = next->state;
        } else {
            // The character is dropped and the state stays. "1a2" on two digit slots with the
            // caret at 3 gives "12", caret 2 and affinity 1.
            if (before) --caret;
            read();
            --affinity;
        }
    }

    // `affects` is left from the read that found the end, so literals are added only if the caret
    // is affected there. "12" before a fixed "-" becomes "12-" with the caret at 3; affinity does
    // not change.
    if (text.caretGravity.autocomplete() && affects) {
        while (const std::optional<Next> next = state->autocomplete()) {
            if (next->insert) {
                output += *next->insert;
                ++caret;
            }
            if (next->value) value += *next->value;
            state = next->state;
        }
    }

    if (text.caretGravity.autoskip() && !stack.empty()) {
        auto outputCount = static_cast<std::int64_t>(characterCount(output));
        for (; !stack.empty(); stack.pop_back()) {
            const Next& entry = stack.back();
            if (caret == outputCount) {
                // At the end of the text the literal itself goes: "12-" with caret 3 and "-" on
                // the stack becomes "12" with caret 2. Caret and count fall together, so the next
                // entry is tested against the new end.
                if (auto last = lastCharacter(output); entry.insert && last == entry.insert) {
                    removeLastCharacter(output, *last);
                    --caret;
                    --outputCount;
                }
                // Checked apart from the text, since a free character has an insert but adds
                // nothing to the value.
                if (auto last = lastCharacter(value); entry.value && last == entry.value) {
                    removeLastCharacter(value, *last);
                }
            } else if (entry.insert) {
                // Inside the text the literal stays and only the caret steps over it: in "12-34"
                // it goes from 3 to 2.
                --caret;
            }
        }
    }

    // Counted afresh because the steps above may have changed the length, and before `output` is
    // moved into the result.
    const auto outputCount = static_cast<std::int64_t>(characterCount(output));
    return Result{
        .formattedText =
            CaretString{.string = std::move(output),
                        .caretPosition = static_cast<std::size_t>(std::clamp<std::int64_t>(caret, 0, outputCount)),
                        .caretGravity = text.caretGravity},
        .extractedValue = std::move(value),
        .affinity = affinity,
        .complete = noMandatoryCharactersLeft(state),
    };
}

std::string Mask::placeholder() const {
    std::string placeholder;
    for (const State* state = &initialState(); state; state = state->child()) {
        if (const auto* fixed = dynamic_cast<const FixedState*>(state)) {
            placeholder += fixed->ownCharacter();
        } else if (const auto* free = dynamic_cast<const FreeState*>(state)) {
            placeholder += free->ownCharacter();
        } else if (const auto* optional = dynamic_cast<const OptionalValueState*>(state)) {
            placeholder += placeholderCharacter(optional->type());
        } else if (const auto* value = dynamic_cast<const ValueState*>(state); value && !value->isEllipsis()) {
            placeholder += placeholderCharacter(value->type());
        } else {
            // An ellipsis or the end of the chain stops the walk, so an ellipsis adds no
            // character.
            break;
        }
    }
    return placeholder;
}

std::size_t Mask::countStates(bool (*counts)(const State&)) const {
    std::size_t count = 0;
    for (const State* state = &initialState(); state && !dynamic_cast<const EOLState*>(state); state = state->child()) {
        count += counts(*state);
    }
    return count;
}

namespace {

bool isFixed(const State& s) {
    return dynamic_cast<const FixedState*>(&s) != nullptr;
}
bool isFree(const State& s) {
    return dynamic_cast<const FreeState*>(&s) != nullptr;
}
// True of an ellipsis too, so the length counts take it as one character.
bool isValue(const State& s) {
    return dynamic_cast<const ValueState*>(&s) != nullptr;
}
bool isOptionalValue(const State& s) {
    return dynamic_cast<const OptionalValueState*>(&s) != nullptr;
}

}  // namespace

// For a fixed "+", a free space, a value slot and an optional slot, the required text length is 3
// and the total 4; the required value length is 2 and the total 3, as the space is not part of the
// value.
std::size_t Mask::requiredTextLength() const {
    return countStates([](const State& s) { return isFixed(s) || isFree(s) || isValue(s); });
}

std::size_t Mask::totalTextLength() const {
    return countStates([](const State& s) { return isFixed(s) || isFree(s) || isValue(s) || isOptionalValue(s); });
}

std::size_t Mask::requiredValueLength() const {
    return countStates([](const State& s) { return isFixed(s) || isValue(s); });
}

std::size_t Mask::totalValueLength() const {
    return countStates([](const State& s) { return isFixed(s) || isValue(s) || isOptionalValue(s); });
}
