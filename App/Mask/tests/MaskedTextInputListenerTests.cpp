/*
 * Drives the listener between a text field and its masks, using a fake field, a recorder of
 * notifications and a virtual clock. An edit is offered through shouldChangeText; the listener
 * formats the result, writes it to the field and reports the value at once. The caret normally
 * follows on a later turn, so tests run the clock until idle before they read it. Other tests
 * cover focus, clearing, length limits, the choice between several formats, and formats that do
 * not compile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Mask/Characters.h"
#include "App/Mask/MaskedTextInputListener.h"
#include "App/Mask/RTLMask.h"
#include "platform/core/VirtualTime.h"

namespace {

constexpr const char* phone = "{+7} ([000]) [000]-[00]-[00]";

// A text field as the toolkit keeps it: setting the text puts the caret at its end.
class FakeTextInput final : public MaskedTextInput {
public:
    std::string text;
    std::optional<std::size_t> selection;  // UTF-16
    bool firstResponder = true;
    // Changes what counts as a deletion: a text view may also report one as an empty change at
    // position 0.
    bool textView = false;

    std::string fullText() const override { return text; }
    void setFullText(std::string newText) override {
        text = std::move(newText);
        selection = utf16Length(text);
    }
    std::optional<std::size_t> selectionStartUtf16() const override { return selection; }
    void selectEmptyRangeUtf16(std::size_t offset) override { selection = offset; }
    bool isFirstResponder() const override { return firstResponder; }
    bool isTextView() const override { return textView; }
};

// Keeps all notifications in one list, so that tests can check their order as well as their
// content. An empty value is recorded as "change " with the trailing space.
class Recorder final : public OnMaskedTextChangedListener {
public:
    std::vector<std::string> events;

    void maskedTextDidChange(MaskedTextInput&, const std::string& value, bool complete) override {
        events.push_back("change " + value + (complete ? " complete" : ""));
    }
    void maskedTextInputDidBeginEditing() override { events.push_back("begin"); }
    void maskedTextInputDidEndEditing() override { events.push_back("end"); }
    void maskedTextInputShouldReturn() override { events.push_back("return"); }
};

class MaskedTextInputListenerTest : public ::testing::Test {
protected:
    // Attaches both outlets, the listener object and the callback, since the tests expect the same
    // change on each.
    MaskedTextInputListenerTest() {
        listener.primaryMaskFormat = phone;
        listener.listener = recorder;
        listener.onMaskedTextChangedCallback = [this](MaskedTextInput&, const std::string& value, bool complete) {
            callbacks.push_back(value + (complete ? " complete" : ""));
        };
    }

    // Puts a text and the caret into the field without the listener.
    void show(std::string text, std::size_t utf16Caret) {
        input->text = std::move(text);
        input->selection = utf16Caret;
    }
    // Offers an edit as the toolkit would, with location and length in UTF-16 units. A result of
    // false tells the toolkit not to apply the edit itself, because the listener has already
    // written the formatted text or has refused the change.
    bool edit(std::size_t location, std::size_t length, std::string_view replacement) {
        return listener.shouldChangeText(input, TextRange{location, length}, replacement);
    }
    // Counts characters, whereas input->selection counts UTF-16 units. They agree for the phone
    // texts and part ways for emoji.
    std::size_t caret() const { return input->caretPosition(); }

    // Declared first, so it exists before the listener and is destroyed after it. Deferred caret
    // moves wait here until a test calls runUntilIdle.
    platform::VirtualTime time;
    std::shared_ptr<FakeTextInput> input = std::make_shared<FakeTextInput>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<std::string> callbacks;
    // Declared last and so destroyed first: its callback captures the fixture and writes to
    // `callbacks`, which must still be there.
    MaskedTextInputListener listener;
};

// Uses an instance of its own, because the fixture has already set a format and both outlets on
// the shared one.
TEST_F(MaskedTextInputListenerTest, DefaultsOfAPlainListener) {
    const MaskedTextInputListener plain;
    EXPECT_EQ(plain.primaryMaskFormat, "");
    EXPECT_TRUE(plain.autocomplete);
    EXPECT_TRUE(plain.autocompleteOnFocus);
    EXPECT_FALSE(plain.autoskip);
    EXPECT_FALSE(plain.rightToLeft);
    EXPECT_FALSE(plain.atomicCaretMovement);
    EXPECT_EQ(plain.affinityCalculationStrategy, AffinityCalculationStrategy::wholeString);
    EXPECT_EQ(plain.maxLength, std::nullopt);
    EXPECT_EQ(plain.placeholder(), "");
}

// The field gets the whole prefix, while the reported value is just "+7", as the space and the
// parenthesis are bare literals. The begin event must come before the change it causes.
TEST_F(MaskedTextInputListenerTest, FocusOnAnEmptyFieldWritesTheLeadingLiterals) {
    listener.didBeginEditing(*input);
    EXPECT_EQ(input->text, "+7 (");
    EXPECT_EQ(caret(), 4u);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"begin", "change +7"}));
    EXPECT_EQ(callbacks, (std::vector<std::string>{"+7"}));
}

TEST_F(MaskedTextInputListenerTest, FocusWithoutAutocompletionWritesNothing) {
    listener.autocompleteOnFocus = false;
    listener.didBeginEditing(*input);
    EXPECT_EQ(input->text, "");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(MaskedTextInputListenerTest, FocusOnAFilledFieldKeepsItsText) {
    show("+7 (9", 5);
    listener.didBeginEditing(*input);
    EXPECT_EQ(input->text, "+7 (9");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"begin"}));
}

// The text is checked before the clock runs and the caret only after it: the first is written
// within the call, the second is deferred.
TEST_F(MaskedTextInputListenerTest, TypingFormatsAndReports) {
    show("+7 (", 4);
    EXPECT_FALSE(edit(4, 0, "9"));
    EXPECT_EQ(input->text, "+7 (9");
    time.runUntilIdle();
    EXPECT_EQ(caret(), 5u);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"change +79"}));
    EXPECT_EQ(callbacks, (std::vector<std::string>{"+79"}));
}

TEST_F(MaskedTextInputListenerTest, TypingTheLastDigitCompletes) {
    show("+7 (912) 345-67-8", 17);
    edit(17, 0, "9");
    EXPECT_EQ(input->text, "+7 (912) 345-67-89");
    EXPECT_EQ(callbacks, (std::vector<std::string>{"+79123456789 complete"}));
}

// The edited text has 21 characters before formatting, 4 shown and 17 pasted, with eleven new
// digits for ten slots. The caret therefore ends at 18, the end of what was kept.
TEST_F(MaskedTextInputListenerTest, PastingIsFormattedWhole) {
    show("+7 (", 4);
    edit(4, 0, "8 (912) 345 67 89");
    // The pasted "8" takes the first slot; what no slot is left for is dropped.
    EXPECT_EQ(input->text, "+7 (891) 234-56-78");
    time.runUntilIdle();
    EXPECT_EQ(caret(), 18u);
}

// Setting the text leaves the fake field's caret at its end, 7, while the right place is 5, just
// after the typed "9". The deferred move corrects that on the next turn; with atomicCaretMovement
// it happens inside the call, so no clock run is needed.
TEST_F(MaskedTextInputListenerTest, CaretMovesOnTheNextTurnUnlessAtomic) {
    show("+7 (12", 4);
    edit(4, 0, "9");
    EXPECT_EQ(input->text, "+7 (912");
    EXPECT_EQ(caret(), 7u) << "the control's own caret until the next turn";
    time.runUntilIdle();
    EXPECT_EQ(caret(), 5u);

    listener.atomicCaretMovement = true;
    show("+7 (12", 4);
    edit(4, 0, "9");
    EXPECT_EQ(caret(), 5u);
}

// The waiting move holds a strong reference, so a field released in the meantime is still valid
// when the move runs. Dropping the fixture's own pointer leaves that reference as the last one,
// and running the clock frees the field.
TEST_F(MaskedTextInputListenerTest, TheDeferredCaretKeepsTheInputAliveUntilItRuns) {
    show("+7 (12", 4);
    edit(4, 0, "9");
    std::weak_ptr<FakeTextInput> weakInput = input;
    input.reset();
    EXPECT_FALSE(weakInput.expired());
    time.runUntilIdle();
    EXPECT_TRUE(weakInput.expired());
}

TEST_F(MaskedTextInputListenerTest, DeletingTheLastDigit) {
    struct Case {
        const char* name;
        bool autoskip;
        std::string text;
        std::size_t caret;
        std::string value;
    };
    const Case cases[] = {
        {"literals stay without autoskip", false, "+7 (912) ", 9, "+7912"},
        {"autoskip removes them", true, "+7 (912", 7, "+7912"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.autoskip = c.autoskip;
        // The rows share one fixture, so reports of the previous row are cleared here. Each row
        // also runs the clock itself, which keeps a waiting caret move from reaching into the
        // next.
        callbacks.clear();
        show("+7 (912) 3", 10);
        EXPECT_FALSE(edit(9, 1, ""));
        time.runUntilIdle();
        EXPECT_EQ(input->text, c.text);
        EXPECT_EQ(caret(), c.caret);
        EXPECT_EQ(callbacks, (std::vector<std::string>{c.value}));
    }
}

// The edit leaves "+7 (912)345" with the caret at 8. Formatting restores the space, and autoskip
// takes the caret to 7, so the next deletion meets a digit instead of the same literal again.
TEST_F(MaskedTextInputListenerTest, DeletingALiteralInTheMiddleWithAutoskipStepsBack) {
    listener.autoskip = true;
    show("+7 (912) 345", 9);
    edit(8, 1, "");
    time.runUntilIdle();
    // The deleted space comes back as a literal, and the caret steps over the ")" before it.
    EXPECT_EQ(input->text, "+7 (912) 345");
    EXPECT_EQ(caret(), 7u);
}

// The limit is inclusive: a fifth character is accepted and a sixth refused. A refusal also
// returns false, but writes nothing and notifies nobody, so the return value alone does not tell
// the two apart.
TEST_F(MaskedTextInputListenerTest, MaxLengthRefusesLongerEditsSilently) {
    listener.primaryMaskFormat = "[9…]";
    listener.maxLength = 5;
    show("12345", 5);
    EXPECT_FALSE(edit(5, 0, "6"));
    EXPECT_EQ(input->text, "12345");
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_TRUE(callbacks.empty());

    show("1234", 4);
    edit(4, 0, "5");
    EXPECT_EQ(input->text, "12345");
    EXPECT_EQ(callbacks, (std::vector<std::string>{"12345 complete"}));
}

TEST_F(MaskedTextInputListenerTest, MaxLengthCountsCharactersNotUnits) {
    listener.primaryMaskFormat = "[V…]";
    // Accepts any character outside the illegal set, so emoji can fill the slots; none of the
    // built-in kinds would take them.
    listener.customNotations = {
        {.character = "V", .characterSet = CharacterSet::illegalCharacters().inverted(), .isOptional = true}};
    listener.maxLength = 2;
    const std::string thumb = "\U0001F44D\U0001F3FD";  // one character, four UTF-16 units
    show("a", 1);
    edit(1, 0, thumb);
    EXPECT_EQ(input->text, "a" + thumb);
    // The text is at the limit with two characters, though it has five UTF-16 units, which is why
    // the insertion point is 5. Counting units would already have refused the emoji.
    EXPECT_FALSE(edit(5, 0, "b"));
    EXPECT_EQ(input->text, "a" + thumb);
}

// The caret is worked out in characters and has to be converted before it reaches the field.
// Position 2 here is unit 9, eight for the family and one for the "a"; written unconverted, 2
// would fall inside the family.
TEST_F(MaskedTextInputListenerTest, CaretAfterWideCharactersStaysInsideTheText) {
    listener.primaryMaskFormat = "[V…]";
    listener.customNotations = {
        {.character = "V", .characterSet = CharacterSet::illegalCharacters().inverted(), .isOptional = true}};
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one character, eight units
    show(family, 8);
    edit(8, 0, "a");
    time.runUntilIdle();
    EXPECT_EQ(input->text, family + "a");
    EXPECT_EQ(caret(), 2u);
    EXPECT_EQ(input->selection, 9u);

    // Deleting half of a cluster deletes all of it.
    edit(3, 1, "");
    time.runUntilIdle();
    EXPECT_EQ(input->text, "a");
    EXPECT_EQ(caret(), 0u);
}

// No clock run is needed here: unlike an edit, setText places the caret before it returns. Its
// optional last argument turns autocompletion off, so an empty text then stays empty instead of
// becoming "+7 (".
TEST_F(MaskedTextInputListenerTest, SetTextFormatsMovesTheCaretAtOnceAndNotifies) {
    const Mask::Result result = listener.setText("9123", *input);
    EXPECT_EQ(result.formattedText.string, "+7 (912) 3");
    EXPECT_EQ(input->text, "+7 (912) 3");
    EXPECT_EQ(caret(), 10u);
    EXPECT_EQ(callbacks, (std::vector<std::string>{"+79123"}));

    EXPECT_EQ(listener.setText("", *input).formattedText.string, "+7 (");
    EXPECT_EQ(listener.setText("", *input, false).formattedText.string, "");
}

// Clearing must not autocomplete, or the prefix would come straight back into the field. The
// return value is true, unlike that of an edit.
TEST_F(MaskedTextInputListenerTest, ClearLeavesAnEmptyFieldAndReportsOnce) {
    show("+7 (912", 7);
    EXPECT_TRUE(listener.shouldClear(*input));
    EXPECT_EQ(input->text, "");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"change "}));
    EXPECT_EQ(callbacks, (std::vector<std::string>{""}));
}

// With the recorder gone, the return key must still be answered with true.
TEST_F(MaskedTextInputListenerTest, ReturnAndEndOfEditingGoToTheListener) {
    EXPECT_TRUE(listener.shouldReturn());
    listener.didEndEditing();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"return", "end"}));
    recorder.reset();
    EXPECT_TRUE(listener.shouldReturn());
}

// Atomic movement rules out a move that is merely late. The formatted text is "+7 (912" and the
// caret would belong at 5, so a selection of 7 shows that it was never set.
TEST_F(MaskedTextInputListenerTest, CaretIsNotSetOutsideTheFirstResponder) {
    input->firstResponder = false;
    show("+7 (12", 1);
    listener.atomicCaretMovement = true;
    edit(4, 0, "9");
    EXPECT_EQ(input->selection, 7u);  // left where setting the text put it
    EXPECT_EQ(caret(), 7u);           // read as the end of the text

    input->firstResponder = true;
    input->setCaretPosition(8);  // past the end
    EXPECT_EQ(input->selection, 7u);
}

// A deletion is normally an empty replacement over a non-empty range. A text view adds one case,
// the empty change at position 0; at position 1 the same change is not a deletion.
TEST_F(MaskedTextInputListenerTest, WhatCountsAsADeletion) {
    FakeTextInput field;
    FakeTextInput view;
    view.textView = true;
    EXPECT_TRUE(listener.isDeletion({2, 1}, "", field));
    EXPECT_FALSE(listener.isDeletion({2, 1}, "x", field));
    EXPECT_FALSE(listener.isDeletion({0, 0}, "", field));
    EXPECT_TRUE(listener.isDeletion({0, 0}, "", view));
    EXPECT_FALSE(listener.isDeletion({1, 0}, "", view));
}

// A range that runs past the end is cut off there: {3, 40} on five characters removes the last
// two.
TEST_F(MaskedTextInputListenerTest, ReplaceCharacters) {
    EXPECT_EQ(MaskedTextInputListener::replaceCharacters("12345", {1, 2}, "x"), "1x45");
    EXPECT_EQ(MaskedTextInputListener::replaceCharacters("12345", {5, 0}, "6"), "123456");
    EXPECT_EQ(MaskedTextInputListener::replaceCharacters("12345", {3, 40}, ""), "123");
    // An insertion between the two halves of an emoji goes before it.
    EXPECT_EQ(MaskedTextInputListener::replaceCharacters("a\U0001F600b", {2, 0}, "x"), "ax\U0001F600b");
}

// The mask with the highest affinity wins, and a later one must be strictly better to replace an
// earlier one. For "12", "[0]" takes one digit and drops the other, which makes 0; "[00]" and
// "[000]" both reach 2, and "[A]" drops both for -2. Pointers can be compared because the cache
// returns one mask per format.
TEST_F(MaskedTextInputListenerTest, PickMaskPrefersThePrimaryOnTies) {
    const CaretString text{
        .string = "12", .caretPosition = 2, .caretGravity = CaretString::CaretGravity::forward(true)};
    struct Case {
        const char* name;
        const char* primary;
        std::vector<std::string> affine;
        const char* picked;
    };
    const Case cases[] = {
        {"no alternatives", "[0]", {}, "[0]"},
        {"a tie keeps the primary", "[00]", {"[000]"}, "[00]"},
        {"a better alternative wins", "[0]", {"[000]"}, "[000]"},
        {"the earlier of two tied alternatives", "[0]", {"[00]", "[000]"}, "[00]"},
        {"the earlier of two tied alternatives, reversed", "[0]", {"[000]", "[00]"}, "[000]"},
        {"the best alternative, wherever it is listed", "[0]", {"[A]", "[00]"}, "[00]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.primaryMaskFormat = c.primary;
        listener.affineFormats = c.affine;
        EXPECT_EQ(listener.pickMask(text), Mask::cachedMask(c.picked, {}).value());
    }
}

// "+7912" scores 2 with the short primary, which drops the plus and inserts a dash, and 3 with the
// phone format, which inserts two literals. For "12345" the primary leads with 4 against -1, as
// the phone format would have to insert six literals.
TEST_F(MaskedTextInputListenerTest, AffineFormatsFollowTheText) {
    listener.primaryMaskFormat = "[000]-[00]";
    listener.affineFormats = {"{+7} ([000]) [000]-[00]-[00]"};
    show("", 0);
    edit(0, 0, "+7912");
    EXPECT_EQ(input->text, "+7 (912) ");
    show("", 0);
    edit(0, 0, "12345");
    EXPECT_EQ(input->text, "123-45");
}

// Slots are filled from the right, so the last two digits go behind the point. The static type is
// the base mask, and the cast shows which kind was really made.
TEST_F(MaskedTextInputListenerTest, RightToLeftUsesTheMirroredMasks) {
    listener.primaryMaskFormat = "[0000]{.}[99]";
    listener.rightToLeft = true;
    EXPECT_NE(dynamic_cast<const RTLMask*>(listener.primaryMask().get()), nullptr);
    show("12345", 5);
    edit(5, 0, "6");
    EXPECT_EQ(input->text, "1234.56");
    EXPECT_EQ(callbacks, (std::vector<std::string>{"1234.56 complete"}));
}

TEST_F(MaskedTextInputListenerTest, MaskFactsComeFromThePrimaryMask) {
    EXPECT_EQ(listener.placeholder(), "+7 (000) 000-00-00");
    EXPECT_EQ(listener.requiredTextLength(), 18u);
    EXPECT_EQ(listener.totalTextLength(), 18u);
    EXPECT_EQ(listener.requiredValueLength(), 12u);
    EXPECT_EQ(listener.totalValueLength(), 12u);
}

// The callback works without the listener object; losing one outlet must not silence the other.
TEST_F(MaskedTextInputListenerTest, ReleasedOwnerIsNotCalled) {
    recorder.reset();
    show("+7 (", 4);
    edit(4, 0, "9");
    EXPECT_EQ(callbacks, (std::vector<std::string>{"+79"}));
}

using MaskedTextInputListenerDeathTest = MaskedTextInputListenerTest;

// Mask::create returns an error for such formats, whereas the listener treats them as fatal.
// Affine formats are held to this too, even with a valid primary. Each EXPECT_DEATH runs its
// statement in a child process, so the test itself goes on to the second case.
TEST_F(MaskedTextInputListenerDeathTest, AFormatThatDoesNotCompileStopsTheProgram) {
    listener.primaryMaskFormat = "[0[0]]";
    EXPECT_DEATH(listener.primaryMask(), "does not compile");
    listener.primaryMaskFormat = "[0]";
    listener.affineFormats = {"[x]"};
    EXPECT_DEATH(listener.pickMask(CaretString{.string = "1", .caretPosition = 1}), "does not compile");
}

}  // namespace
