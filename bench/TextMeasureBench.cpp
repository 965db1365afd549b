#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/Backend.h"
#include "platform/render/QtTextMeasurer.h"
#include "platform/uikit/text/NSRange.h"
#include "platform/uikit/text/UILabel.h"

namespace {

using namespace uikit;

// 40 characters: a product name as a one-line label shows it.
const std::string productName = "Щебень гранитный фракция 20-40 мм, 1 т.";

// 300 characters of a product description, wrapped at a phone's text width.
std::string description() {
    std::string text;
    while (utf16Length(text) < 300) text += "Цемент М500 для фундаментов и стяжек. ";
    return *substring(text, {0, 300});
}

void BM_MeasureOneLineLabel(benchmark::State& state) {
    const TextMeasurer& measurer = render::Backend::start().textMeasurer();
    const NSAttributedString text(productName, {.font = UIFont::systemFont(15)});
    for (auto _ : state) benchmark::DoNotOptimize(measurer.measure(text, {.numberOfLines = 1}));
}
BENCHMARK(BM_MeasureOneLineLabel);

// What a layout pass pays for a label whose text did not change.
void BM_LabelIntrinsicSizeKept(benchmark::State& state) {
    render::Backend::start();
    const auto label = UILabel::create();
    label->setFont(UIFont::systemFont(15));
    label->setText(productName);
    for (auto _ : state) benchmark::DoNotOptimize(label->intrinsicContentSize());
}
BENCHMARK(BM_LabelIntrinsicSizeKept);

void BM_MeasureWrappedText(benchmark::State& state) {
    const TextMeasurer& measurer = render::Backend::start().textMeasurer();
    const NSAttributedString text(description(), {.font = UIFont::systemFont(15)});
    for (auto _ : state) benchmark::DoNotOptimize(measurer.measure(text, {.maxWidth = 343}));
}
BENCHMARK(BM_MeasureWrappedText);

}  // namespace
