#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Mask/CharacterSet.h"

class State;

// A state's answer to one typed character. The characters are views into the typed text or into the state,
// valid while both live.
struct Next {
    const State* state = nullptr;
    // Appended to the formatted text.
    std::optional<std::string_view> insert;
    // Whether the typed character is used up; otherwise it is offered to `state`.
    bool pass = false;
    // Appended to the extracted value.
    std::optional<std::string_view> value;
};

// One position of a compiled mask. States form a singly linked chain that ends in an EOLState (or in an
// ellipsis); they are immutable once the chain is built.
class State {
public:
    explicit State(const State* child) : child_(child) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const State* child() const { return child_; }

    // Nothing when the state rejects the character.
    virtual std::optional<Next> accept(std::string_view character) const = 0;
    // The literal to fill in without typing; nothing for slots.
    virtual std::optional<Next> autocomplete() const { return std::nullopt; }
    virtual const State* nextState() const { return child_; }

    // This state and its followers, e.g. "[0] -> {.} -> EOL".
    std::string debugDescription() const;
    // This state alone, e.g. "[0]"; "EOL" for the end.
    virtual std::string ownDescription() const = 0;

private:
    friend class StateChain;
    const State* child_;
};

// A character of a fixed block: always written, and part of the extracted value.
class FixedState final : public State {
public:
    FixedState(std::string ownCharacter, const State* child = nullptr);

    const std::string& ownCharacter() const { return ownCharacter_; }
    std::optional<Next> accept(std::string_view character) const override;
    std::optional<Next> autocomplete() const override;
    std::string ownDescription() const override;

private:
    std::string ownCharacter_;
};

// A literal outside brackets: always written, never part of the extracted value.
class FreeState final : public State {
public:
    FreeState(std::string ownCharacter, const State* child = nullptr);

    const std::string& ownCharacter() const { return ownCharacter_; }
    std::optional<Next> accept(std::string_view character) const override;
    std::optional<Next> autocomplete() const override;
    std::string ownDescription() const override;

private:
    std::string ownCharacter_;
};

// What a value slot accepts: a built-in class of characters or the set of a custom notation.
struct SlotType {
    enum class Kind { custom, numeric, literal, alphaNumeric };

    static SlotType numeric();
    static SlotType literal();
    static SlotType alphaNumeric();
    static SlotType custom(std::string character, CharacterSet characterSet);

    Kind kind;
    // The notation's character; empty for the built-in kinds.
    std::string character;
    CharacterSet characterSet;
};

// A mandatory slot, or an ellipsis that takes any number of characters of its inherited kind.
class ValueState final : public State {
public:
    ValueState(SlotType type, const State* child = nullptr);
    static std::unique_ptr<ValueState> ellipsis(SlotType inheritedType);

    const SlotType& type() const { return type_; }
    bool isEllipsis() const { return isEllipsis_; }
    std::optional<Next> accept(std::string_view character) const override;
    const State* nextState() const override;
    std::string ownDescription() const override;

private:
    ValueState(SlotType type, bool isEllipsis, const State* child);

    SlotType type_;
    bool isEllipsis_;
};

// An optional slot: a character that does not fit skips it and is offered to the next state.
class OptionalValueState final : public State {
public:
    OptionalValueState(SlotType type, const State* child = nullptr);

    const SlotType& type() const { return type_; }
    bool accepts(std::string_view character) const;
    std::optional<Next> accept(std::string_view character) const override;
    std::string ownDescription() const override;

private:
    SlotType type_;
};

// The end of the mask: rejects everything.
class EOLState final : public State {
public:
    EOLState() : State(nullptr) {}

    std::optional<Next> accept(std::string_view character) const override;
    const State* nextState() const override { return this; }
    std::string ownDescription() const override { return "EOL"; }
};

// Owns the states of one compiled mask, in chain order; appending links the previous state to the new one.
class StateChain {
public:
    // The first state appended.
    const State& head() const { return *states_.front(); }

    void append(std::unique_ptr<State> state);

private:
    std::vector<std::unique_ptr<State>> states_;
};
