#include <gtest/gtest.h>

#include "platform/rx/Rx.h"

TEST(Smoke, Compiles) {
    rx::BehaviorRelay<int> relay(1);
    rx::PublishRelay<int> events;
    rx::DisposeBag bag;
    std::vector<int> seen;
    rx::combineLatest(relay.asObservable().map([](int v) { return v * 2; }).filter([](int v) { return v > 0; }), events.asObservable())
        .map([](const std::tuple<int, int>& t) { return std::get<0>(t) + std::get<1>(t); })
        .subscribe([&](int v) { seen.push_back(v); })
        .disposed(bag);
    events.accept(10);
    relay.accept(3);
    EXPECT_EQ(seen, (std::vector<int>{12, 16}));
}
