/*
 * Decides how each position of a compiled mask reacts to one character. A state answers with a
 * Next, which names the following state, the text to write, the text to extract and whether the
 * character was used up; no answer means rejection. A character that was not used up has to be
 * offered again to the state in Next, which is how literals get written in front of typed input.
 * Child pointers do not own anything, so the StateChain must outlive every walk over its states.
 */
#include "App/Mask/State.h"

// Follows child() and not nextState(), because an ellipsis is its own next state and would be
// printed forever. An ellipsis without a child ends the text with "nil", as in "[0] -> […] ->
// nil".
std::string State::debugDescription() const {
    std::string description;
    for (const State* state = this;;) {
        description += state->ownDescription();
        if (dynamic_cast<const EOLState*>(state)) break;
        description += " -> ";
        state = state->child();
        if (!state) {
            description += "nil";
            break;
        }
    }
    return description;
}

FixedState::FixedState(std::string ownCharacter, const State* child)
    : State(child), ownCharacter_(std::move(ownCharacter)) {}

std::optional<Next> FixedState::accept(std::string_view character) const {
    // A mismatch is not a rejection: for the state "{.}" and a typed "5", the point is written and
    // extracted, and "5" goes on to the child because `pass` is false.
    return Next{.state = child(), .insert = ownCharacter_, .pass = character == ownCharacter_, .value = ownCharacter_};
}

std::optional<Next> FixedState::autocomplete() const {
    // No typed character is involved here, so `pass` stays false.
    return Next{.state = child(), .insert = ownCharacter_, .pass = false, .value = ownCharacter_};
}

std::string FixedState::ownDescription() const {
    return "{" + ownCharacter_ + "}";
}

FreeState::FreeState(std::string ownCharacter, const State* child)
    : State(child), ownCharacter_(std::move(ownCharacter)) {}

std::optional<Next> FreeState::accept(std::string_view character) const {
    // Behaves like a fixed character except that `value` is empty, which keeps the literal out of
    // the extracted value.
    return Next{.state = child(), .insert = ownCharacter_, .pass = character == ownCharacter_, .value = std::nullopt};
}

std::optional<Next> FreeState::autocomplete() const {
    return Next{.state = child(), .insert = ownCharacter_, .pass = false, .value = std::nullopt};
}

std::string FreeState::ownDescription() const {
    return ownCharacter_;
}

SlotType SlotType::numeric() {
    return {.kind = Kind::numeric, .character = {}, .characterSet = CharacterSet::decimalDigits()};
}

SlotType SlotType::literal() {
    return {.kind = Kind::literal, .character = {}, .characterSet = CharacterSet::letters()};
}

SlotType SlotType::alphaNumeric() {
    return {.kind = Kind::alphaNumeric, .character = {}, .characterSet = CharacterSet::alphanumerics()};
}

SlotType SlotType::custom(std::string character, CharacterSet characterSet) {
    return {.kind = Kind::custom, .character = std::move(character), .characterSet = std::move(characterSet)};
}

ValueState::ValueState(SlotType type, const State* child) : ValueState(std::move(type), false, child) {}

ValueState::ValueState(SlotType type, bool isEllipsis, const State* child)
    : State(child), type_(std::move(type)), isEllipsis_(isEllipsis) {}

std::unique_ptr<ValueState> ValueState::ellipsis(SlotType inheritedType) {
    // The constructor that sets the ellipsis flag is private, out of reach of std::make_unique. No
    // child is needed, since nextState() returns the ellipsis itself.
    return std::unique_ptr<ValueState>(new ValueState(std::move(inheritedType), true, nullptr));
}

std::optional<Next> ValueState::accept(std::string_view character) const {
    // A character can consist of several scalars, and one scalar outside the set rejects all of
    // it.
    if (!type_.characterSet.containsAllScalars(character)) return std::nullopt;
    return Next{.state = nextState(), .insert = character, .pass = true, .value = character};
}

const State* ValueState::nextState() const {
    return isEllipsis_ ? this : child();
}

std::string ValueState::ownDescription() const {
    if (isEllipsis_) return "[…]";
    switch (type_.kind) {
        case SlotType::Kind::numeric:
            return "[0]";
        case SlotType::Kind::literal:
            return "[A]";
        case SlotType::Kind::alphaNumeric:
            return "[_]";
        case SlotType::Kind::custom:
            return "[" + type_.character + "]";
    }
    return {};
}

OptionalValueState::OptionalValueState(SlotType type, const State* child) : State(child), type_(std::move(type)) {}

bool OptionalValueState::accepts(std::string_view character) const {
    return type_.characterSet.containsAllScalars(character);
}

std::optional<Next> OptionalValueState::accept(std::string_view character) const {
    // Skipping writes nothing and leaves the character unused: in "[9]{.}", a typed "." passes
    // over the digit slot and is then matched by the fixed point.
    if (!accepts(character))
        return Next{.state = child(), .insert = std::nullopt, .pass = false, .value = std::nullopt};
    return Next{.state = child(), .insert = character, .pass = true, .value = character};
}

std::string OptionalValueState::ownDescription() const {
    switch (type_.kind) {
        case SlotType::Kind::numeric:
            return "[9]";
        case SlotType::Kind::literal:
            return "[a]";
        case SlotType::Kind::alphaNumeric:
            return "[-]";
        // Same text as for a mandatory custom slot, so a description does not tell the two apart.
        case SlotType::Kind::custom:
            return "[" + type_.character + "]";
    }
    return {};
}

std::optional<Next> EOLState::accept(std::string_view) const {
    return std::nullopt;
}

void StateChain::append(std::unique_ptr<State> state) {
    // The link must be set before the move below empties `state`. Later growth of the vector moves
    // only the owning pointers, so the addresses held in child_ stay valid.
    if (!states_.empty()) states_.back()->child_ = state.get();
    states_.push_back(std::move(state));
}
