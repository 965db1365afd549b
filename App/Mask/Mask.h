#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Mask/CaretString.h"
#include "App/Mask/CaretStringIterator.h"
#include "App/Mask/CompileResult.h"
#include "App/Mask/Notation.h"
#include "App/Mask/State.h"

// The compiled form of one mask format: applies it to a caret string and answers facts about it. Immutable;
// formats are compiled once per process through the cache.
class Mask {
public:
    struct Result {
        // The text to show, the caret to set, the gravity of the input.
        CaretString formattedText;
        // What value and fixed states contributed; free characters are left out.
        std::string extractedValue;
        // +1 per consumed input character, -1 per inserted literal, skipped optional slot or rejected character.
        std::int64_t affinity = 0;
        // No mandatory character is missing after the last state reached.
        bool complete = false;

        std::string description() const;
        bool operator==(const Result&) const = default;
    };

    virtual ~Mask() = default;
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    // A new mask, outside the cache.
    static CompileResult<std::shared_ptr<const Mask>> create(std::string_view format,
                                                             const std::vector<Notation>& customNotations);
    // The mask compiled for this format string earlier, or a new one that is kept for the rest of the
    // process. The format string alone is the key: the notations of the first request stay in force.
    // Main thread only.
    static CompileResult<std::shared_ptr<const Mask>> cachedMask(std::string_view format,
                                                                 const std::vector<Notation>& customNotations);
    static bool isValid(std::string_view format, const std::vector<Notation>& customNotations);

    virtual Result format(const CaretString& text) const;

    // The formatted text of a full input, e.g. "+7 (000) 000-00-00".
    std::string placeholder() const;
    std::size_t requiredTextLength() const;
    std::size_t totalTextLength() const;
    std::size_t requiredValueLength() const;
    std::size_t totalValueLength() const;

    const State& initialState() const { return chain_.head(); }
    // The chain of states, e.g. "[0] -> [0] -> EOL".
    std::string description() const { return initialState().debugDescription(); }

    virtual std::unique_ptr<CaretStringIterator> makeIterator(const CaretString& text) const;

protected:
    explicit Mask(StateChain chain) : chain_(std::move(chain)) {}
    // Validation, sanitising and compiling of a format.
    static CompileResult<StateChain> compile(std::string_view format, const std::vector<Notation>& customNotations);

private:
    std::size_t countStates(bool (*counts)(const State&)) const;

    StateChain chain_;
};
